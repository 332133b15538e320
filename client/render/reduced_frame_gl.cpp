/*
 * Enlarges a small rendering to the window through a texture kept between frames. begin records
 * the size and shrinks the viewport, the caller draws, and stretch copies that corner and draws it
 * over the window, so begin must come first. A current OpenGL context is needed, even for
 * destruction while a texture is held.
 */
#include "client/render/reduced_frame_gl.h"

#include <GL/gl.h>

#include <initializer_list>
#include <utility>

#include "client/render/window_pixels_gl.h"

namespace korvo::render {

ReducedFrame::~ReducedFrame() { clear(); }

void ReducedFrame::begin(const ReducedSize& size) {
  m_size = size;
  glViewport(0, 0, size.width, size.height);
}

void ReducedFrame::stretch(int width, int height) {
  const int w = m_size.width;
  const int h = m_size.height;
  beginWindowPixels(width, height);
  if (m_texture == 0) glGenTextures(1, &m_texture);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  if (m_textureWidth != m_size.textureWidth || m_textureHeight != m_size.textureHeight) {
    m_textureWidth = m_size.textureWidth;
    m_textureHeight = m_size.textureHeight;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_textureWidth, m_textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  // The picture one texel in from the corner, then its edges and corners
  // once more around it: filtering never reaches the texture's border.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 0, 0, w, h);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 1, 0, 0, 1, h);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, w + 1, 1, w - 1, 0, 1, h);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, 0, 0, 0, w, 1);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, h + 1, 0, h - 1, w, 1);
  // With w = 400, the corner at x = 401 copies source column 399. The texture must therefore
  // measure at least w + 2 by h + 2.
  for (const auto& [x, y] : {std::pair{0, 0}, {w + 1, 0}, {0, h + 1}, {w + 1, h + 1}})
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x == 0 ? 0 : w - 1, y == 0 ? 0 : h - 1, 1, 1);
  // With the depth test off, OpenGL also skips depth writes, so the quad leaves the depth buffer
  // alone.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const float s0 = 1.0f / static_cast<float>(m_textureWidth);
  const float t0 = 1.0f / static_cast<float>(m_textureHeight);
  // For w = 400 in a 512-wide texture, s runs from 1/512 to 401/512: the 400 picture texels
  // without the border.
  const float s1 = static_cast<float>(w + 1) * s0;
  const float t1 = static_cast<float>(h + 1) * t0;
  const auto right = static_cast<float>(width);
  const auto top = static_cast<float>(height);
  glBegin(GL_QUADS);
  glTexCoord2f(s0, t0);
  glVertex2f(0, 0);
  glTexCoord2f(s1, t0);
  glVertex2f(right, 0);
  glTexCoord2f(s1, t1);
  glVertex2f(right, top);
  glTexCoord2f(s0, t1);
  glVertex2f(0, top);
  glEnd();
  endWindowPixels();
  // endWindowPixels has just restored the reduced viewport, so the window's must be set after it.
  glViewport(0, 0, width, height);
}

void ReducedFrame::clear() {
  if (m_texture != 0) glDeleteTextures(1, &m_texture);
  // Zeroed sizes make the next stretch allocate storage for its new texture.
  m_texture = 0;
  m_textureWidth = 0;
  m_textureHeight = 0;
}

}  // namespace korvo::render
