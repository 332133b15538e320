#include "client/render/level_of_detail.h"

#include <limits>

namespace korvo::render {

float largestProjectedDiameter(const Matrix4& modelview, const Matrix4& projection, int viewportHeight,
                               std::span<const std::array<float, 3>> centres, float diameter) {
  // A perspective projection scales by projection[5] / depth on y; half the
  // viewport is one unit of normalised coordinates.
  const float pixelsPerUnit = projection[5] * static_cast<float>(viewportHeight) / 2;
  float largest = 0;
  for (const std::array<float, 3>& c : centres) {
    const float eyeZ = modelview[2] * c[0] + modelview[6] * c[1] + modelview[10] * c[2] + modelview[14];
    const float depth = -eyeZ;
    if (depth <= diameter / 2) return std::numeric_limits<float>::infinity();
    const float pixels = diameter * pixelsPerUnit / depth;
    if (pixels > largest) largest = pixels;
  }
  return largest;
}

Detail detailFor(bool viewMoving, float largestPixels) {
  return viewMoving && largestPixels <= kLowDetailLargestPixels ? Detail::Low : Detail::Full;
}

}  // namespace korvo::render
