#pragma once
// How large a frame whose camera moves is drawn. A renderer that draws in
// software pays for the pixels of every frame; while the camera moves, the
// 3D picture can be drawn at a fraction of the window's size and stretched
// over the window (reduced_frame_gl.h), the 2D overlay still at full size.
// Whether that is cheaper depends on the renderer: the stretch costs a
// full-window layer and the copy before it a wait for the renderer's
// threads. So a software renderer times moving frames both ways and keeps
// the cheaper; hardware draws them at full size, and every renderer draws
// a frame at rest at full size.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvo::render {

// The fraction of each axis a software renderer tries moving frames at.
constexpr float kSoftwareMovingScale = 0.6f;

// Whether the renderer draws in software: what it says of itself when it
// can (`accelerated`), else what its name says.
bool rendererInSoftware(std::optional<bool> accelerated, std::string_view name);

enum class MovingSize : std::uint8_t {
  Full,     // always the window's size
  Reduced,  // always reduced
  Timed,    // whichever of the two measured cheaper
};

struct MovingFramePlan {
  MovingSize size = MovingSize::Full;
  float scale = 1;  // of each axis, when reduced
  bool operator==(const MovingFramePlan&) const = default;
};

// `asked` is the environment's KORVO_MOVING_SCALE: a number in (0, 1)
// reduces every moving frame to it, 1 keeps them all at full size; without
// it (or when it is no such number) a software renderer times
// kSoftwareMovingScale against the full size, and hardware stays full.
MovingFramePlan movingFramePlan(bool software, const char* asked);

// Which size the next moving frame takes. Under Timed, moving frames come
// in runs of kRunFrames, full and reduced in turn; the first frame of a run
// is not counted (it may build what the new size draws with), the others
// are timed, until each size has kTimedFrames. Then the reduced size is kept
// for good if its median is below kReducedShare of the full size's, else
// the full size.
class MovingFrameChoice {
 public:
  static constexpr int kRunFrames = 6;
  static constexpr size_t kTimedFrames = 15;
  static constexpr double kReducedShare = 0.9;

  explicit MovingFrameChoice(MovingSize size = MovingSize::Full) : m_size(size) {}
  // The next moving frame is drawn reduced.
  bool reduced() const;
  // The moving frame drawn as reduced() said cost `seconds`.
  void timed(double seconds);
  // The choice is made (always, except while Timed is still timing).
  bool decided() const { return m_size != MovingSize::Timed; }

 private:
  MovingSize m_size;
  int m_frames = 0;  // moving frames seen while timing
  std::vector<double> m_full;
  std::vector<double> m_reduced;
};

// The smallest power of two at least n (1 for n below 2).
int powerOfTwoAtLeast(int n);

// A reduced picture of width x height pixels in the lower-left corner,
// stretched over the window from a texture of power-of-two sides that holds
// it with a border of one texel (the picture's edges repeated), so that
// bilinear filtering at the window's edges blends its own pixels only.
struct ReducedSize {
  int width = 0;
  int height = 0;
  int textureWidth = 0;
  int textureHeight = 0;
  bool operator==(const ReducedSize&) const = default;
};

// The reduced picture of a width x height window at `scale`, each side
// rounded to the nearest pixel (at least one); none (the frame is drawn at
// full size) for an empty window, a scale outside (0, 1), a picture no
// smaller than the window, or a texture larger than `largestTexture`.
std::optional<ReducedSize> reducedSizeFor(int width, int height, float scale, int largestTexture);

}  // namespace korvo::render
