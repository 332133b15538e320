#pragma once

#include <array>
#include <span>

namespace korvo::render {

// A sphere around a model, in its own coordinates.
struct BoundingSphere {
  std::array<float, 3> centre{0, 0, 0};
  float radius = -1;  // negative: nothing to bound

  bool empty() const { return radius < 0; }
};

using Matrix4 = std::array<float, 16>;  // column-major, as OpenGL keeps it

// The sphere around the box of the points (x, y, z each); empty for none.
BoundingSphere boundingSphere(std::span<const float> xyz);

// The sphere grown to hold `other` as well.
BoundingSphere enclose(const BoundingSphere& sphere, const BoundingSphere& other);

// a x b, column-major.
Matrix4 multiply(const Matrix4& a, const Matrix4& b);

// True when the sphere lies wholly outside one plane of the view volume of
// `clip` (projection x modelview), so drawing it would put nothing on screen.
// Errs towards false: a sphere near a corner counts as inside.
bool outsideViewVolume(const Matrix4& clip, const BoundingSphere& sphere);

}  // namespace korvo::render
