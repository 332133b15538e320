/*
 * Turns an eye point by rotating two of its three axes within the plane they span and, where the
 * flags allow, rebuilding a third with a cross product. Each turn starts from the axes the
 * previous turns left, so the order of turns matters, and moves follow those same current axes.
 * lookAtUp substitutes another up vector when the stored one lines up with the view.
 */
#include "client/render/camera.h"

#include <algorithm>
#include <cmath>

namespace korvo::render {

namespace {

using Vec3 = Camera::Vec3;

constexpr float kDegreesToRadians = 0.017453292f;
constexpr double kParallelLimit = 1e-6;
constexpr Vec3 kWorldX{1, 0, 0};

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// c x a + s x b
Vec3 blend(float c, const Vec3& a, float s, const Vec3& b) {
  return {c * a[0] + s * b[0], c * a[1] + s * b[1], c * a[2] + s * b[2]};
}

void normalise(Vec3& v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length > 0) {
    const float inv = 1.0f / length;
    for (float& x : v) x *= inv;
  } else {
    v = {0, 0, 0};
  }
}

void moveAlong(Vec3& position, const Vec3& axis, float d) {
  for (int i = 0; i < 3; ++i) position[i] += d * axis[i];
}

}  // namespace

Camera::Camera() { reset(); }

void Camera::reset() {
  m_direction = {0, 0, -1};
  m_up = {0, 1, 0};
  m_right = {1, 0, 0};
  m_upFollows = m_turnEnabled = m_rightFollows = true;
}

void Camera::setPosition(float x, float y, float z) { m_position = {x, y, z}; }

void Camera::setFlags(bool upFollows, bool turnEnabled, bool rightFollows) {
  m_upFollows = upFollows;
  m_turnEnabled = turnEnabled;
  m_rightFollows = rightFollows;
}

void Camera::moveForward(float d) { moveAlong(m_position, m_direction, d); }
void Camera::moveBackward(float d) { moveAlong(m_position, m_direction, -d); }
void Camera::moveUp(float d) { moveAlong(m_position, m_up, d); }
void Camera::moveDown(float d) { moveAlong(m_position, m_up, -d); }
void Camera::moveRight(float d) { moveAlong(m_position, m_right, d); }
void Camera::moveLeft(float d) { moveAlong(m_position, m_right, -d); }

void Camera::yaw(float degrees) {
  if (!m_turnEnabled) return;
  const float radians = degrees * kDegreesToRadians;
  // From the reset pose, 90 degrees gives -right: direction becomes (-1, 0, 0) and right then
  // becomes (0, 0, -1).
  m_direction = blend(std::cos(radians), m_direction, -std::sin(radians), m_right);
  normalise(m_direction);
  if (m_rightFollows) m_right = cross(m_direction, m_up);
}

void Camera::pitch(float degrees) {
  if (!m_turnEnabled) return;
  const float radians = degrees * kDegreesToRadians;
  m_direction = blend(std::cos(radians), m_direction, std::sin(radians), m_up);
  normalise(m_direction);
  if (m_upFollows) m_up = cross(m_right, m_direction);
}

void Camera::roll(float degrees) {
  if (!m_rightFollows) return;
  const float radians = degrees * kDegreesToRadians;
  m_right = blend(std::cos(radians), m_right, std::sin(radians), m_up);
  normalise(m_right);
  if (m_upFollows) m_up = cross(m_right, m_direction);
}

void Camera::save() {
  auto out = m_saved.begin();
  for (const Vec3* v : {&m_position, &m_direction, &m_up, &m_right}) {
    out = std::copy(v->begin(), v->end(), out);
  }
}

void Camera::restore() {
  // Reads in the order save() wrote, position first, so the two lists must change together. Before
  // a first save the array holds zeros, which give no view direction.
  auto in = m_saved.begin();
  for (Vec3* v : {&m_position, &m_direction, &m_up, &m_right}) {
    std::copy(in, in + 3, v->begin());
    in += 3;
  }
}

Camera::Vec3 Camera::lookAtUp() const {
  const double ux = m_up[0], uy = m_up[1], uz = m_up[2];
  const double dx = m_direction[0], dy = m_direction[1], dz = m_direction[2];
  const double cx = uy * dz - uz * dy, cy = uz * dx - ux * dz, cz = ux * dy - uy * dx;
  // Scaling the limit by both lengths makes it a bound on the sine of the angle. A zero vector
  // counts as parallel, since 0 <= 0.
  const double lengths = std::sqrt((ux * ux + uy * uy + uz * uz) * (dx * dx + dy * dy + dz * dz));
  // |up x direction| = |up| |direction| sin(angle)
  const bool parallel = std::sqrt(cx * cx + cy * cy + cz * cz) <= kParallelLimit * lengths;
  return parallel ? kWorldX : m_up;
}

void resetToBoardView(Camera& camera, float height) {
  camera.reset();
  camera.setFlags(false, true, true);
  camera.setPosition(0, height, 0);
  // Yaw comes first: it turns direction to -x, and the pitch then takes it to (0, -1, 0). In the
  // other order the yaw would swing the view back to the horizontal. Up stays (0, 1, 0), so
  // lookAtUp gives world +x.
  camera.yaw(90);
  camera.pitch(-90);
}

}  // namespace korvo::render
