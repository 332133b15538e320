#pragma once
// The stones of the game view, drawn from the core's animation step (which
// lands, fades and counts them, and ends the turn), their sparks, and the
// translucent hover stone under the pointer.

namespace korvo::render {
class Model;
}

namespace korvo::app {

struct Client;
struct StoneFrame;

// Steps the stones of the record shown and draws them with their sparks.
void drawStones(Client& c);
// Draws one stepped frame; the sparkle system advances once if it shows.
void drawStoneFrame(Client& c, const StoneFrame& frame);
// While a human may move: the colour to move, pulsing, on the empty point
// under the pointer (or under the held button).
void drawHoverStone(Client& c);

// The model tinted with (grey, grey, grey, alpha) and blended over the scene.
void drawTranslucent(render::Model& model, float grey, float alpha);

}  // namespace korvo::app
