/*
 * Puts the current OpenGL context into its starting state, so a context must already be current
 * when it runs.
 */
#include "client/render/gl_state.h"

#include <GL/gl.h>

namespace korvo::render {

void initGlState(const float clearColour[3]) {
  static const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  static const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
  static const GLfloat specular[] = {0.0f, 0.0f, 0.0f, 1.0f};

  // A fragment at exactly the stored depth passes, so a surface can be drawn again over itself.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.0f);
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.0f);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.0f);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glEnable(GL_LIGHTING);
  // Normals are lit at the length they arrive with, so a scaling modelview would change the
  // brightness.
  glDisable(GL_NORMALIZE);
  glDisable(GL_ALPHA_TEST);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glDisable(GL_FOG);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_BLEND);
  glClearColor(clearColour[0], clearColour[1], clearColour[2], 0.0f);
}

}  // namespace korvo::render
