/*
 * Sets up three fixed-function lights and places them. Colours and cone shapes are plain light
 * state, while positions and directions pass through the modelview matrix current at the call and
 * are kept in eye coordinates. The placing functions must therefore run again after the view
 * changes, once the new matrix is loaded.
 */
#include "client/render/lights.h"

#include <GL/gl.h>

namespace korvo::render {

namespace {

constexpr float kSpotExponent = 5.0f;
// Measured from the axis to the edge, so the whole cone is 90 degrees wide.
constexpr float kSpotCutoff = 45.0f;

// Constant attenuation 1 with the other two at 0 gives a divisor of 1, so brightness does not fall
// with distance.
void setColours(GLenum light, const GLfloat* ambient, const GLfloat* diffuse, const GLfloat* specular) {
  glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
  glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
  glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
  glLightfv(light, GL_AMBIENT, ambient);
  glLightfv(light, GL_DIFFUSE, diffuse);
  glLightfv(light, GL_SPECULAR, specular);
}

}  // namespace

void setupLights() {
  static const GLfloat mainAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  static const GLfloat mainDiffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
  static const GLfloat mainSpecular[] = {0.0f, 0.0f, 0.0f, 1.0f};
  static const GLfloat spotAmbient[] = {0.0f, 0.0f, 0.0f, 1.0f};
  static const GLfloat spotColour[] = {0.5f, 0.5f, 0.5f, 1.0f};

  setColours(GL_LIGHT0, mainAmbient, mainDiffuse, mainSpecular);
  setColours(GL_LIGHT1, spotAmbient, spotColour, spotColour);
  setColours(GL_LIGHT2, spotAmbient, spotColour, spotColour);
  glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, kSpotExponent);
  glLightf(GL_LIGHT2, GL_SPOT_EXPONENT, kSpotExponent);
  glEnable(GL_LIGHT1);
  glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, kSpotCutoff);
  glEnable(GL_LIGHT2);
  glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, kSpotCutoff);
  glEnable(GL_LIGHT0);
}

void placeLight0(const LightVector& position) { glLightfv(GL_LIGHT0, GL_POSITION, position.data()); }

// The directions turn with the modelview matrix but ignore its translation.
void placeSpotLights() {
  glLightfv(GL_LIGHT1, GL_POSITION, kLight1Position.data());
  glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, kLight1SpotDirection.data());
  glLightfv(GL_LIGHT2, GL_POSITION, kLight2Position.data());
  glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, kLight2SpotDirection.data());
}

}  // namespace korvo::render
