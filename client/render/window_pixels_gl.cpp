/*
 * Saves OpenGL state and both matrices, then sets up pixel-for-pixel drawing until the matching
 * end call pops them. The calls must pair up, and the modelview stack must be the current one when
 * endWindowPixels starts, as its first pop acts on whichever is current. The matrix mode is
 * GL_MODELVIEW afterwards.
 */
#include "client/render/window_pixels_gl.h"

#include <GL/gl.h>

#include <initializer_list>

namespace korvo::render {

void beginWindowPixels(int width, int height) {
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
               GL_CURRENT_BIT | GL_PIXEL_MODE_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, width, height);
  for (GLenum stage : {GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_ALPHA_TEST, GL_FOG, GL_STENCIL_TEST,
                       GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_SCISSOR_TEST})
    glDisable(stage);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelZoom(1, 1);
  // The raster position is transformed when it is set, so the matrices and viewport must already
  // be in place.
  glRasterPos2i(0, 0);
}

void endWindowPixels() {
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace korvo::render
