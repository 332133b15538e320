/*
 * Chooses the size at which frames are drawn while the camera moves, and works out the picture and
 * texture sizes for a reduced one. The plan's size seeds a MovingFrameChoice, whose reduced() and
 * timed() alternate per moving frame until enough costs are gathered. Frame counter and samples
 * matter only during that timing.
 */
#include "client/render/moving_frames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace korvo::render {

bool rendererInSoftware(std::optional<bool> accelerated, std::string_view name) {
  if (accelerated) return !*accelerated;
  // Mesa's software renderers by the names they give.
  constexpr std::array<std::string_view, 3> kSoftware = {"llvmpipe", "softpipe", "Software Rasterizer"};
  for (std::string_view software : kSoftware)
    if (name.find(software) != std::string_view::npos) return true;
  return false;
}

MovingFramePlan movingFramePlan(bool software, const char* asked) {
  if (asked != nullptr && *asked != '\0') {
    char* end = nullptr;
    const float scale = std::strtof(asked, &end);
    // Requiring the terminator at end rejects trailing text such as "0.5x"; NaN fails both
    // comparisons and falls through.
    if (*end == '\0' && scale > 0 && scale < 1) return {MovingSize::Reduced, scale};
    if (*end == '\0' && scale == 1) return {MovingSize::Full, 1};
  }
  if (software) return {MovingSize::Timed, kSoftwareMovingScale};
  return {MovingSize::Full, 1};
}

namespace {

double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

bool MovingFrameChoice::reduced() const {
  if (m_size != MovingSize::Timed) return m_size == MovingSize::Reduced;
  // Frames 0 to 5 are full, 6 to 11 reduced, and so on.
  return (m_frames / kRunFrames) % 2 == 1;
}

void MovingFrameChoice::timed(double seconds) {
  if (m_size != MovingSize::Timed) return;
  // Must precede the increment, which can flip reduced() to the other size.
  std::vector<double>& times = reduced() ? m_reduced : m_full;
  if (m_frames % kRunFrames != 0 && times.size() < kTimedFrames) times.push_back(seconds);
  ++m_frames;
  // Five samples per run means three runs of each size, so the 36th call decides.
  if (m_full.size() < kTimedFrames || m_reduced.size() < kTimedFrames) return;
  m_size = median(m_reduced) < kReducedShare * median(m_full) ? MovingSize::Reduced : MovingSize::Full;
}

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

std::optional<ReducedSize> reducedSizeFor(int width, int height, float scale, int largestTexture) {
  if (width <= 0 || height <= 0 || !(scale > 0 && scale < 1)) return std::nullopt;
  const auto side = [scale](int pixels) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
  };
  ReducedSize r;
  r.width = side(width);
  r.height = side(height);
  // Rounding can undo the reduction: a 1x1 window at 0.6 stays 1x1.
  if (r.width >= width && r.height >= height) return std::nullopt;
  // Two extra texels hold the border: 800 at 0.6 gives 480, then 482, hence 512.
  r.textureWidth = powerOfTwoAtLeast(r.width + 2);
  r.textureHeight = powerOfTwoAtLeast(r.height + 2);
  if (r.textureWidth > largestTexture || r.textureHeight > largestTexture) return std::nullopt;
  return r;
}

}  // namespace korvo::render
