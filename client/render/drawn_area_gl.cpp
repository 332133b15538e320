#include "client/render/drawn_area_gl.h"

#include <GL/gl.h>

#include <vector>

#include "client/render/view_volume.h"

namespace korvo::render {

namespace {

bool g_noting = false;
DrawnArea g_area;

struct ClipView {
  Matrix4 clip{};  // projection x modelview
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool depth = false;
};

ClipView currentView() {
  ClipView v;
  Matrix4 modelview{}, projection{};
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  v.clip = multiply(projection, modelview);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  v.x = viewport[0];
  v.y = viewport[1];
  v.width = viewport[2];
  v.height = viewport[3];
  GLboolean writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
  v.depth = writes == GL_TRUE && glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  return v;
}

ClipPoint toClip(const Matrix4& m, float x, float y, float z, float w) {
  ClipPoint p{};
  for (int row = 0; row < 4; ++row) p[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
  return p;
}

void noteCorners(const ClipView& v, std::span<const ClipPoint> corners) {
  if (std::optional<PixelRect> r = touchedPixels(corners, v.width, v.height)) {
    g_area.note({r->x0 + v.x, r->y0 + v.y, r->x1 + v.x, r->y1 + v.y}, v.depth);
  }
}

}  // namespace

void startNotingDrawn(int width, int height) {
  g_area.reset(width, height);
  g_noting = true;
}

DrawnArea stopNotingDrawn() {
  g_noting = false;
  DrawnArea area = g_area;
  return area;
}

bool notingDrawn() { return g_noting; }

void noteDrawnBox(const std::array<float, 3>& low, const std::array<float, 3>& high) {
  if (!g_noting) return;
  const ClipView v = currentView();
  std::array<ClipPoint, 8> corners{};
  for (size_t i = 0; i < corners.size(); ++i) {
    corners[i] = toClip(v.clip, (i & 1) != 0 ? high[0] : low[0], (i & 2) != 0 ? high[1] : low[1],
                        (i & 4) != 0 ? high[2] : low[2], 1);
  }
  noteCorners(v, corners);
}

void noteDrawnShapes(std::span<const float> points, size_t perShape) {
  if (!g_noting || perShape == 0) return;
  const ClipView v = currentView();
  std::vector<ClipPoint> corners(perShape);
  const size_t shapes = points.size() / (4 * perShape);
  for (size_t s = 0; s < shapes; ++s) {
    for (size_t k = 0; k < perShape; ++k) {
      const float* p = &points[(s * perShape + k) * 4];
      corners[k] = toClip(v.clip, p[0], p[1], p[2], p[3]);
    }
    noteCorners(v, corners);
  }
}

}  // namespace korvo::render
