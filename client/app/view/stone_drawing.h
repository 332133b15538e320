#pragma once
// The stones of the game view, drawn from the core's animation step (which
// lands, fades and counts them, and ends the turn), their sparks, and the
// translucent hover stone under the pointer.

namespace korvo::render {
class Model;
}

#include "client/app/view/scene_drawing.h"

namespace korvo::app {

struct Client;
struct StoneFrame;

// The opaque stones of one stepped frame: those drawn plainly at rest, and
// the falling ones.
// While the view moves, the stones at rest and the ghosts take the
// low-detail models where they are small enough (render/level_of_detail.h).
void drawRestingStones(Client& c, const StoneFrame& frame, bool viewMoving);
void drawFallingStones(Client& c, const StoneFrame& frame);
// The ghosts (dead stones and territory, at a fixed alpha): part of the
// still picture, drawn after its opaque models.
void drawGhostStones(Client& c, const StoneFrame& frame, bool viewMoving);
// What blends over the opaque scene: fading stones, then the sparks (the
// sparkle system advances once if they show).
void drawStoneEffects(Client& c, const StoneFrame& frame);

// The translucent stone under the pointer, if one shows this frame.
struct HoverStone {
  bool shown = false;
  bool white = false;
  PointPosition at;
  float alpha = 0;
};
// While a human may move: the colour to move, pulsing, on the point under
// the pointer (or under the held button) where a stone may go, as far as
// the client knows (previewShows); at a move where a reviewed game turned,
// the advisor's better move in the mover's colour. Advances the pulse.
HoverStone stepHoverStone(Client& c);
void drawHoverStone(Client& c, const HoverStone& hover);

// The model tinted with (grey, grey, grey, alpha) and blended over the scene.
void drawTranslucent(render::Model& model, float grey, float alpha);

}  // namespace korvo::app
