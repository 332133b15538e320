/*
 * Projects what drawing code is about to draw into window rectangles, using the matrices and
 * viewport current at the call, so a note must come after the transforms are set. A note can go
 * three ways, each switched on separately: the item log, then the hook, then the area. The state
 * is shared by the whole file, so calls belong on the thread that has the GL context.
 */
#include "client/render/drawn_area_gl.h"

#include <GL/gl.h>

#include <utility>

#include "client/render/view_volume.h"

namespace korvo::render {

namespace {

bool g_noting = false;
DrawnArea g_area;
bool g_logging = false;
std::vector<DrawnItem> g_items;
// Items that are not texts or panels never compare equal to the last frame's.
std::uint64_t g_unique = 0;
BeforeDrawing g_before;
// Borrowed: the area must stay alive until setDrawingOnly() replaces it.
const DrawnArea* g_only = nullptr;
bool g_nothing = false;

struct ClipView {
  Matrix4 modelview{};
  Matrix4 projection{};
  Matrix4 clip{};  // projection x modelview
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool depth = false;
};

ClipView currentView() {
  ClipView v;
  glGetFloatv(GL_MODELVIEW_MATRIX, v.modelview.data());
  glGetFloatv(GL_PROJECTION_MATRIX, v.projection.data());
  v.clip = multiply(v.projection, v.modelview);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  v.x = viewport[0];
  v.y = viewport[1];
  v.width = viewport[2];
  v.height = viewport[3];
  GLboolean writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
  // With the depth test off OpenGL writes no depth, whatever the mask says.
  v.depth = writes == GL_TRUE && glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  return v;
}

ClipPoint toClip(const Matrix4& m, float x, float y, float z, float w) {
  ClipPoint p{};
  // Matrices are column-major: column c starts at m[4 * c].
  for (int row = 0; row < 4; ++row) p[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
  return p;
}

std::optional<PixelRect> windowRect(const ClipView& v, std::span<const ClipPoint> corners) {
  std::optional<PixelRect> r = touchedPixels(corners, v.width, v.height);
  // touchedPixels() counts from the viewport's corner: pixel 10 in a viewport at x = 100 becomes
  // window pixel 110.
  if (r) *r = {r->x0 + v.x, r->y0 + v.y, r->x1 + v.x, r->y1 + v.y};
  return r;
}

// Everything the pixels of an overlay item depend on besides its shape.
std::uint64_t stateSignature(const ClipView& v, std::uint64_t content) {
  // Each hash feeds the next. If overlay drawing comes to depend on further state, that state has
  // to be added here, or a changed item would compare as equal.
  std::uint64_t h = hashBytes(&content, sizeof content);
  h = hashBytes(v.modelview.data(), sizeof v.modelview, h);
  h = hashBytes(v.projection.data(), sizeof v.projection, h);
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  h = hashBytes(colour, sizeof colour, h);
  GLint state[6] = {};
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &state[0]);
  glGetIntegerv(GL_LIST_BASE, &state[1]);
  glGetIntegerv(GL_BLEND_SRC, &state[2]);
  glGetIntegerv(GL_BLEND_DST, &state[3]);
  state[4] = glIsEnabled(GL_TEXTURE_2D);
  state[5] = glIsEnabled(GL_BLEND);
  return hashBytes(state, sizeof state, h);
}

void noteRects(std::span<const PixelRect> rects, bool depth) {
  if (rects.empty()) return;
  // The span points into the caller's storage, so the hook must not keep it.
  if (g_before) g_before(rects);
  if (g_noting)
    for (const PixelRect& r : rects) g_area.note(r, depth);
}

}  // namespace

// Passing an earlier result as `hash` chains several pieces into one value. The multiplication
// wraps modulo 2^64, and zero bytes return `hash` unchanged.
std::uint64_t hashBytes(const void* bytes, size_t size, std::uint64_t hash) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

void startNotingDrawn(int width, int height) {
  g_area.reset(width, height);
  g_noting = true;
}

// Handed over whole: the next start resets it.
DrawnArea stopNotingDrawn() {
  g_noting = false;
  return std::move(g_area);
}

// The hook alone is enough: it needs the rectangles even while both records are off.
bool notingDrawn() { return g_noting || g_logging || g_before; }

void startLoggingItems() {
  g_items.clear();
  g_logging = true;
}

std::vector<DrawnItem> stopLoggingItems() {
  g_logging = false;
  return std::exchange(g_items, {});
}

void setBeforeDrawing(BeforeDrawing hook) { g_before = std::move(hook); }

void setDrawingOnly(const DrawnArea* tiles) { g_only = tiles; }

std::vector<bool> glyphsOnDrawnTiles(std::size_t count, float advance, float width, float height) {
  std::vector<bool> on(count, true);
  if (g_only == nullptr) return on;
  const ClipView v = currentView();
  for (std::size_t i = 0; i < count; ++i) {
    // Glyph 3 at an advance of 0.5 starts at x = 1.5.
    const float left = static_cast<float>(i) * advance;
    const std::array<ClipPoint, 4> corners = {
        toClip(v.clip, left, 0, 0, 1), toClip(v.clip, left + width, 0, 0, 1),
        toClip(v.clip, left, height, 0, 1), toClip(v.clip, left + width, height, 0, 1)};
    const std::optional<PixelRect> r = windowRect(v, corners);
    // A glyph outside the viewport has no rectangle and counts as off.
    on[i] = r && g_only->touches(*r);
  }
  return on;
}

void setDrawingNothing(bool nothing) { g_nothing = nothing; }

bool drawingNothing() { return g_nothing; }

void noteDrawnBox(const std::array<float, 3>& low, const std::array<float, 3>& high, std::uint64_t content) {
  if (!notingDrawn()) return;
  const ClipView v = currentView();
  std::array<ClipPoint, 8> corners{};
  for (size_t i = 0; i < corners.size(); ++i) {
    // The bits of i pick the ends: 5 is high x, low y, high z.
    corners[i] = toClip(v.clip, (i & 1) != 0 ? high[0] : low[0], (i & 2) != 0 ? high[1] : low[1],
                        (i & 4) != 0 ? high[2] : low[2], 1);
  }
  const std::optional<PixelRect> r = windowRect(v, corners);
  if (g_logging) {
    std::uint64_t signature = ++g_unique;
    if (content != 0) {
      signature =
          hashBytes(low.data(), sizeof low, hashBytes(high.data(), sizeof high, stateSignature(v, content)));
    }
    const PixelRect nowhere{};
    // An item outside the viewport is logged with an empty rectangle. It keeps its place in the
    // list, so the items after it are still compared with their own counterparts.
    g_items.push_back({signature, r.value_or(nowhere)});
  }
  if (r) noteRects(std::span(&*r, 1), v.depth);
}

void noteDrawnShapes(std::span<const float> points, size_t perShape) {
  if (!notingDrawn() || perShape == 0) return;
  const ClipView v = currentView();
  std::vector<ClipPoint> corners(perShape);
  std::vector<PixelRect> rects;
  // Four floats make a point, and an incomplete last shape is dropped: 100 floats at 8 points a
  // shape make 3 shapes.
  const size_t shapes = points.size() / (4 * perShape);
  for (size_t s = 0; s < shapes; ++s) {
    for (size_t k = 0; k < perShape; ++k) {
      const float* p = &points[(s * perShape + k) * 4];
      corners[k] = toClip(v.clip, p[0], p[1], p[2], p[3]);
    }
    if (std::optional<PixelRect> r = windowRect(v, corners)) rects.push_back(*r);
  }
  if (g_logging)
    for (const PixelRect& r : rects) g_items.push_back({++g_unique, r});
  // One call for all shapes, so the hook runs once for the batch.
  noteRects(rects, v.depth);
}

}  // namespace korvo::render
