#pragma once
// The state-changing half of the stone drawing: once per drawn frame it
// classifies every point of the record shown, lands falling stones, fades
// and removes captured ones (counted as prisoners when their move was
// judged, game_state.h countCaptures), and says what to
// draw at each point. The drawing code draws from the StoneFrame it returns
// and never repeats these rules.

#include <array>
#include <cstdint>

#include "client/app/core/game_state.h"
#include "client/render/board_geometry.h"
#include "wire/board_text.h"

namespace korvo::app {

// Height of the board surface above the stones' resting origin.
using render::kBoardHeight;
constexpr int kFallFrames = 72;
constexpr float kSpinStep = 10.0f;   // degrees per frame while animating
constexpr float kFadeStep = 0.01f;   // alpha per frame while fading
constexpr float kGhostAlpha = 0.4f;  // dead stones and territory

enum class StoneLook : uint8_t {
  None,     // nothing drawn (empty, dame)
  Resting,  // the stone model at the point
  Ghost,    // translucent with kGhostAlpha
  Falling,  // move to (x, lift, z), rotate by spin about z, move by (0, -h, 0)
  Fading,   // translucent with alpha when alpha is below 1, else normal
};

// Colour of the sparks around a point: (1,1,1), (1,0.5,0), (0.1,0,1).
enum class Sparkle : uint8_t { None, White, Orange, Violet };

struct StoneDraw {
  StoneLook look = StoneLook::None;
  bool white = false;
  float lift = 0.0f;
  float spin = 0.0f;
  float alpha = 1.0f;
  Sparkle sparkle = Sparkle::None;
  float sparkleLift = 0.0f;  // height of the sparks above the point's rest
};

struct StoneFrame {
  int boardSize = 0;
  // Some stone animated this frame: advance the sparkle system once and
  // draw the sparks of the points that have them.
  bool sparkles = false;
  // Stones still falling or fading after this frame's step.
  int animating = 0;
  std::array<StoneDraw, wire::kMaxBoardSize * wire::kMaxBoardSize> points{};

  const StoneDraw& at(int x, int y) const {
    return points[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
  }
};

// The stone shows as its plain model, nothing blended: at rest, or at the
// very start of a fade.
inline bool restsPlain(const StoneDraw& stone) {
  return stone.look == StoneLook::Resting || (stone.look == StoneLook::Fading && stone.alpha >= 1.0f);
}

class StoneAnimation {
 public:
  // Classifies the n x n `cells` and applies this frame's landing, fading
  // and removal. `live`: the cells are the live record's, whose stones
  // land and whose captures leave; in replay and review no cell changes.
  const StoneFrame& step(wire::ClientBoard& cells, int n, bool live);
  // One frame further: spin and fall.
  void advance();
  // Back to the top of the fall.
  void resetFall();
  // Everything to its starting value.
  void reset();

  float fadeAlpha() const { return m_fadeAlpha; }
  bool replayLanded() const { return m_replayLanded; }
  void clearReplayLanded() { m_replayLanded = false; }
  const StoneFrame& frame() const { return m_frame; }

 private:
  struct StepCounts {
    int animating = 0;  // stones falling or fading
    int fading = 0;
    bool landedNow = false;  // a stone of the live record landed this frame
  };
  // First pass: what each point shows; lands the stones whose fall is over.
  StepCounts classify(wire::ClientBoard& cells, int n, bool live);
  // Second pass, while something animates: the sparks, and the fade of
  // captured stones, removed once it is complete.
  void fadeAndSparkle(wire::ClientBoard& cells, int n, bool live, StepCounts& counts);

  float m_fallOffset = 0.0f;
  float m_spin = 0.0f;
  float m_fadeAlpha = 1.0f;
  bool m_replayLanded = false;
  StoneFrame m_frame;
};

}  // namespace korvo::app
