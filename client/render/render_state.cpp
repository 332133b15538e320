/*
 * Switches GL state around translucent drawing; nothing is saved, so an inner end also ends an
 * outer pass.
 */
#include "client/render/render_state.h"

#include <GL/gl.h>

namespace korvo::render {

void beginTransparentPass() {
  glDisable(GL_LIGHTING);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
}

void endTransparentPass() {
  glEnable(GL_LIGHTING);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace korvo::render
