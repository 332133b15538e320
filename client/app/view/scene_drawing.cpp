/*
 * Draws what surrounds the stones with fixed-function OpenGL, placing each model by pushing,
 * changing and popping the current matrix, so the caller's view must already be set. The scene's
 * table decides which of its models and stars appear. Orbits, flames and stars advance inside the
 * draw calls, so their pace follows the frames drawn and a second call in one frame would move
 * them twice.
 */
#include "client/app/view/scene_drawing.h"

#include <GL/gl.h>

#include "client/app/core/scenes.h"
#include "client/app/view/client.h"
#include "client/render/render_state.h"

namespace korvo::app {

namespace {

constexpr float kLanternZ = 2.0f;
constexpr float kFlameLift = 1.0f;
constexpr float kEarthDistance = 10.0f;
constexpr float kMoonDistance = 2.0f;
constexpr float kEarthOrbitStep = 0.05f;
constexpr float kEarthSpinStep = 1.0f;
constexpr float kMoonOrbitStep = 2.0f;
constexpr float kMoonSpinStep = 5.0f;

void drawAt(const render::Model& model, float x, float y, float z) {
  glPushMatrix();
  glTranslatef(x, y, z);
  model.draw();
  glPopMatrix();
}

}  // namespace

void drawGlow(const render::ParticleSystem& system, float r, float g, float b) {
  render::beginTransparentPass();
  // Additive: sprites only brighten what is behind them, so their order among themselves does not
  // change the sum.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_TEXTURE_2D);
  system.bindTexture();
  system.draw(r, g, b);
  glDisable(GL_TEXTURE_2D);
  render::endTransparentPass();
}

PointPosition pointPosition(int x, int y, int n) {
  // Needs n of at least 2. On a 19 x 19 board the width is split into 18 gaps, so (1, 1) lies at
  // (+half, -half) and (10, 10) at the origin.
  const float spacing = kGridWidth / static_cast<float>(n - 1);
  return {kGridWidth / 2 - static_cast<float>(y - 1) * spacing,
          -kGridWidth / 2 + static_cast<float>(x - 1) * spacing};
}

void drawStandingModels(Client& c) {
  const SceneInfo& scene = sceneOf(c.flow.state().scene);
  if (!scene.modelsStand) return;
  for (size_t i = 0; i < scene.modelCount(); ++i) c.models.scene[i].draw();
}

void drawOrbitingModels(Client& c) {
  if (!sceneOf(c.flow.state().scene).modelsOrbit) return;
  const render::Model& planet = c.models.scene[0];
  const render::Model& moon = c.models.scene[1];
  SceneMotion& s = c.motion;
  glPushMatrix();
  glRotatef(s.earthOrbit, 0, 1, 0);
  glTranslatef(kEarthDistance, 0, 0);
  glRotatef(s.earthSpin, 0, 1, 0);
  planet.draw();
  // Still inside the planet's matrix, so the moon's orbit also carries the planet's orbit and
  // spin: 0.05 + 1 + 2 = 3.05 degrees a frame.
  glRotatef(s.moonOrbit, 0, 1, 0);
  glTranslatef(kMoonDistance, 0, 0);
  glRotatef(s.moonSpin, 0, 1, 0);
  moon.draw();
  glPopMatrix();
  s.earthOrbit += kEarthOrbitStep;
  s.earthSpin += kEarthSpinStep;
  s.moonOrbit += kMoonOrbitStep;
  s.moonSpin += kMoonSpinStep;
}

void drawBoardAndStands(Client& c) {
  c.models.board.draw();
  drawAt(c.models.lanternStand, 0, 0, kLanternZ);
  drawAt(c.models.lanternStand, 0, 0, -kLanternZ);
}

void drawLanterns(Client& c) {
  // Once for both lanterns, which draw the same particles; inside the loop the flames would run at
  // double speed.
  c.particles.flames.updateFountain();
  for (const float z : {-kLanternZ, kLanternZ}) {
    glPushMatrix();
    glTranslatef(0, 0, z);
    // The flame shows through the paper, and in front of it as well.
    glPushMatrix();
    glTranslatef(0, kFlameLift, 0);
    drawGlow(c.particles.flames, 1, 0.5f, 0);
    glPopMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    c.models.paperLantern.draw();
    glDisable(GL_BLEND);
    glPushMatrix();
    glTranslatef(0, kFlameLift, 0);
    drawGlow(c.particles.flames, 1, 0.5f, 0);
    glPopMatrix();
    glPopMatrix();
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void drawStars(Client& c) {
  if (!sceneOf(c.flow.state().scene).stars) return;
  c.particles.stars.updateTwinkle();
  drawGlow(c.particles.stars, 1, 1, 1);
}

}  // namespace korvo::app
