#pragma once
// The 3D scene of the game view around the stones: the current scene's
// models and stars as its table says (scenes.h), the board, and the
// lanterns with their flames.

#include "client/render/board_geometry.h"

namespace korvo::render {
class ParticleSystem;
}

namespace korvo::app {

struct Client;

using render::kGridWidth;

struct PointPosition {
  float x = 0;
  float z = 0;
};

// Where point (X, Y) of an N x N board lies: row 1 at +x, column 1 at -z.
PointPosition pointPosition(int x, int y, int n);

// The scene's models where they were made, if its table says they stand.
void drawStandingModels(Client& c);
// The scene's first two models in orbit (the planet round the board, its
// moon round it), if its table says they orbit; the orbits advance.
void drawOrbitingModels(Client& c);
// The board at the origin and the two lantern stands.
void drawBoardAndStands(Client& c);
// Advances the flames, then draws both paper lanterns with their flames.
void drawLanterns(Client& c);
// If the scene's table says so: advances and draws the stars.
void drawStars(Client& c);
// Additive sprites of `system` in colour (r, g, b) at the current matrix,
// in a transparent pass of their own.
void drawGlow(const render::ParticleSystem& system, float r, float g, float b);

}  // namespace korvo::app
