#pragma once
// The 3D scene of the game view around the stones: temple or universe,
// the board, the lanterns with their flames and the stars.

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

// Temple scene only: the temple models.
void drawTempleModels(Client& c);
// Universe scene only: the earth and moon, whose orbits advance.
void drawPlanets(Client& c);
// The board at the origin and the two lantern stands.
void drawBoardAndStands(Client& c);
// Advances the flames, then draws both paper lanterns with their flames.
void drawLanterns(Client& c);
// Universe scene only: advances and draws the stars.
void drawStars(Client& c);
// Additive sprites of `system` in colour (r, g, b) at the current matrix,
// in a transparent pass of their own.
void drawGlow(const render::ParticleSystem& system, float r, float g, float b);

}  // namespace korvo::app
