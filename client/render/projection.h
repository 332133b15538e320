#pragma once

#include <cstdint>

namespace korvo::render {

struct Perspective {
  double fovY = 0;  // degrees
  double aspect = 0;
  double zNear = 0;
  double zFar = 0;
};

// The client's perspective: vertical field (1 - zoom) x 90 degrees, aspect
// width / height, near 0.1, far 40. The height must not be 0.
Perspective perspectiveFor(float zoom, std::uint32_t width, std::uint32_t height);

}  // namespace korvo::render
