/*
 * Hands the camera's pose to OpenGL; gluLookAt wants a target point, so the direction is added to
 * the eye.
 */
#include <GL/glu.h>

#include "client/render/camera.h"

namespace korvo::render {

void Camera::apply() const {
  const Vec3& p = m_position;
  const Vec3& d = m_direction;
  const Vec3 up = lookAtUp();
  gluLookAt(p[0], p[1], p[2], double(p[0]) + d[0], double(p[1]) + d[1], double(p[2]) + d[2], up[0], up[1],
            up[2]);
}

}  // namespace korvo::render
