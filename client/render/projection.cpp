/*
 * Derives perspective settings from zoom and window size; a zoom of 0.5 gives 45 degrees.
 */
#include "client/render/projection.h"

namespace korvo::render {

namespace {
constexpr double kRightAngle = 90.0;
constexpr double kNear = 0.1;
constexpr double kFar = 40.0;
}  // namespace

Perspective perspectiveFor(float zoom, std::uint32_t width, std::uint32_t height) {
  // Dividing as doubles keeps 800 x 600 at 1.333.
  return {(1.0 - zoom) * kRightAngle, static_cast<double>(width) / static_cast<double>(height), kNear, kFar};
}

}  // namespace korvo::render
