/*
 * Bounds models with spheres and tests those against the view volume, so that unseen ones need not
 * be drawn. Spheres are built from points and can be merged, and multiply can form the clip matrix
 * the test takes its planes from. A negative radius marks an empty sphere, which merging ignores
 * and the test does not reject.
 */
#include "client/render/view_volume.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvo::render {

BoundingSphere boundingSphere(std::span<const float> xyz) {
  if (xyz.size() < 3) return {};
  std::array<float, 3> low{}, high{};
  // The limits start reversed, so the first point replaces both.
  low.fill(std::numeric_limits<float>::max());
  high.fill(std::numeric_limits<float>::lowest());
  for (size_t i = 0; i + 2 < xyz.size(); i += 3) {
    for (size_t a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], xyz[i + a]);
      high[a] = std::max(high[a], xyz[i + a]);
    }
  }
  BoundingSphere s;
  float squared = 0;
  for (size_t a = 0; a < 3; ++a) {
    s.centre[a] = (low[a] + high[a]) / 2;
    // The radius is half the box's diagonal: a 2 x 4 x 4 box has halves 1, 2, 2 and radius 3.
    const float half = (high[a] - low[a]) / 2;
    squared += half * half;
  }
  s.radius = std::sqrt(squared);
  return s;
}

BoundingSphere enclose(const BoundingSphere& sphere, const BoundingSphere& other) {
  if (sphere.empty()) return other;
  if (other.empty()) return sphere;
  float squared = 0;
  for (size_t a = 0; a < 3; ++a) {
    const float d = other.centre[a] - sphere.centre[a];
    squared += d * d;
  }
  const float distance = std::sqrt(squared);
  // When one sphere holds the other, the larger is returned. This also covers equal centres, so
  // the division by `distance` below does not meet 0.
  if (distance + other.radius <= sphere.radius) return sphere;
  if (distance + sphere.radius <= other.radius) return other;
  BoundingSphere out;
  out.radius = (distance + sphere.radius + other.radius) / 2;
  // The centre moves towards `other` until the far sides touch: radii 1 and 1 with centres 4 apart
  // give radius 3 and t = 0.5.
  const float t = (out.radius - sphere.radius) / distance;
  for (size_t a = 0; a < 3; ++a) out.centre[a] = sphere.centre[a] + (other.centre[a] - sphere.centre[a]) * t;
  return out;
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 out{};
  for (size_t col = 0; col < 4; ++col) {
    for (size_t row = 0; row < 4; ++row) {
      float sum = 0;
      for (size_t k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      out[col * 4 + row] = sum;
    }
  }
  return out;
}

// The six planes are w + x, w - x, w + y, w - y, w + z and w - z of the clip
// coordinates, read off the rows of `clip`; a point is inside when all six
// are at least 0.
bool outsideViewVolume(const Matrix4& clip, const BoundingSphere& sphere) {
  if (sphere.empty()) return false;
  const auto row = [&](size_t r) {
    return std::array<float, 4>{clip[r], clip[4 + r], clip[8 + r], clip[12 + r]};
  };
  const std::array<float, 4> w = row(3);
  for (size_t axis = 0; axis < 3; ++axis) {
    const std::array<float, 4> v = row(axis);
    for (const float sign : {1.0f, -1.0f}) {
      std::array<float, 4> plane{};
      for (size_t k = 0; k < 4; ++k) plane[k] = w[k] + sign * v[k];
      // The planes are in the sphere's own coordinates because `clip` includes the modelview
      // matrix. Dividing by the normal's length makes `distance` comparable with the radius.
      const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      // A plane without a direction cannot reject anything; the negated test also skips a NaN
      // length.
      if (!(length > 0)) continue;
      const float distance = (plane[0] * sphere.centre[0] + plane[1] * sphere.centre[1] +
                              plane[2] * sphere.centre[2] + plane[3]) /
                             length;
      if (distance < -sphere.radius) return true;
    }
  }
  return false;
}

}  // namespace korvo::render
