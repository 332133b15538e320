/*
 * Copies the back buffer into memory and, when it fits, a texture, then writes all or parts of
 * that picture back. A full put draws both colour and depth from the arrays, while putInside takes
 * colour from the texture as one batch of quads and depth from the array, piece by piece. In both,
 * colour goes first with the depth test off, then depth with colour masked. An empty colour array
 * means that no picture is held.
 */
#include "client/render/frame_snapshot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "client/render/moving_frames.h"
#include "client/render/window_pixels_gl.h"

namespace korvo::render {

namespace {

// BGRA is the buffer's own order on the software renderer, so reading and
// writing copy bytes rather than swizzle them.
constexpr GLenum kColourFormat = GL_BGRA;

// Depth is written only through the depth test, so it passes always while
// the colour stays as it is.
void beginDepthOnly() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

}  // namespace

// Deleting the texture needs the GL context, so a snapshot that holds one must go before the
// context does.
FrameSnapshot::~FrameSnapshot() { clear(); }

bool FrameSnapshot::take(int width, int height) {
  if (width <= 0 || height <= 0) {
    clear();
    return false;
  }
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The storage of the last picture is reused: the same window size
  // allocates nothing.
  try {
    m_colour.resize(pixels);
    m_depth.resize(pixels);
  } catch (const std::bad_alloc&) {
    // The first array may already have its new size when the second fails; clearing both keeps
    // taken() from reporting half a picture.
    clear();
    return false;
  }
  m_width = width;
  m_height = height;
  beginWindowPixels(width, height);
  glReadBuffer(GL_BACK);
  // Colour and depth each take four bytes per pixel, so under GL's default alignment of four the
  // rows lie in the arrays without padding.
  glReadPixels(0, 0, width, height, kColourFormat, GL_UNSIGNED_BYTE, m_colour.data());
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, m_depth.data());
  keepTexture();
  endWindowPixels();
  return true;
}

// Copied from the back buffer, which still holds the picture just read.
void FrameSnapshot::keepTexture() {
  const int textureWidth = powerOfTwoAtLeast(m_width);
  const int textureHeight = powerOfTwoAtLeast(m_height);
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (textureWidth > largest || textureHeight > largest) {
    if (m_texture != 0) glDeleteTextures(1, &m_texture);
    m_texture = 0;
    return;
  }
  if (m_texture == 0) glGenTextures(1, &m_texture);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  if (textureWidth != m_textureWidth || textureHeight != m_textureHeight) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    m_textureWidth = textureWidth;
    m_textureHeight = textureHeight;
  }
  // One texel per pixel, never blended with its neighbours.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  // Only the lower-left window-sized part is filled. A window 1000 wide in a texture 1024 wide is
  // sampled up to s = 1000 / 1024, so the rest never shows.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_width, m_height);
}

void FrameSnapshot::put() const {
  if (!taken()) return;
  beginWindowPixels(m_width, m_height);
  glDisable(GL_DEPTH_TEST);
  glDrawPixels(m_width, m_height, kColourFormat, GL_UNSIGNED_BYTE, m_colour.data());
  // Must follow the colour, because it masks colour writes.
  beginDepthOnly();
  glDrawPixels(m_width, m_height, GL_DEPTH_COMPONENT, GL_FLOAT, m_depth.data());
  endWindowPixels();
}

void FrameSnapshot::putDepth(const PixelRect& rect) const {
  // GL steps through the array by whole window rows and starts at element y0 x m_width + x0: for a
  // width of 800 and a corner at (16, 8), element 6416. The rectangle must already be clamped, or
  // the read would leave the array.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y0);
  glRasterPos2i(rect.x0, rect.y0);
  glDrawPixels(rect.x1 - rect.x0, rect.y1 - rect.y0, GL_DEPTH_COMPONENT, GL_FLOAT, m_depth.data());
}

void FrameSnapshot::makeTileQuads(const DrawnArea& area) const {
  m_quads.clear();
  const float sx = 1.0f / static_cast<float>(m_textureWidth);
  const float sy = 1.0f / static_cast<float>(m_textureHeight);
  for (const PixelRect& r : area.colourBoxes()) {
    // The area carries a window size of its own, so its boxes are clamped again to the size of the
    // picture.
    const PixelRect c = clampedTo(r, m_width, m_height);
    if (c.empty()) continue;
    // Counter-clockwise from the lower-left corner, four floats a corner and sixteen a box.
    for (const auto& [x, y] : {std::pair{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}}) {
      m_quads.insert(m_quads.end(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x) * sx,
                                     static_cast<float>(y) * sy});
    }
  }
}

void FrameSnapshot::drawTileQuads() const {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // An array left enabled by other drawing would be read by glDrawArrays too, through whatever
  // pointer it last had.
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  constexpr GLsizei kStride = 4 * sizeof(float);
  glVertexPointer(2, GL_FLOAT, kStride, m_quads.data());
  glTexCoordPointer(2, GL_FLOAT, kStride, m_quads.data() + 2);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(m_quads.size() / 4));
}

void FrameSnapshot::putInside(const DrawnArea& area, int mark) const {
  if (!taken() || !canPutInside()) return;
  makeTileQuads(area);
  const std::vector<PixelRect>& depth = area.depthRects();
  if (m_quads.empty() && depth.empty()) return;
  beginWindowPixels(m_width, m_height);
  if (!m_quads.empty()) {
    // Screen-aligned squares on pixel edges: each pixel centre samples the
    // texel of its own pixel.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (mark != 0) {
      glEnable(GL_STENCIL_TEST);
      // The test always passes, so it holds nothing back and serves only to write the mark on each
      // pixel the quads cover.
      glStencilFunc(GL_ALWAYS, mark, ~0u);
      glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    }
    drawTileQuads();
    // Off before the depth goes in, since glDrawPixels passes through the stencil as well and
    // would mark the pixels of the depth rectangles.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_2D);
  }
  beginDepthOnly();
  for (const PixelRect& r : depth) {
    const PixelRect c = clampedTo(r, m_width, m_height);
    if (!c.empty()) putDepth(c);
  }
  endWindowPixels();
}

void FrameSnapshot::clear() {
  m_colour = {};
  m_depth = {};
  m_width = 0;
  m_height = 0;
  if (m_texture != 0) glDeleteTextures(1, &m_texture);
  m_texture = 0;
  // With the sizes at zero, the next keepTexture allocates storage for its new texture.
  m_textureWidth = 0;
  m_textureHeight = 0;
}

}  // namespace korvo::render
