#pragma once
// One frame of the window: the game view or the menu view, each drawn over
// its still part (still_drawing.h), then shown (frame_present.h). The
// display function doubles as the idle function and every animation moves
// by a fixed step per frame, so frames are paced: vertical sync where the
// driver offers it, otherwise a sleep that holds the loop to 60 frames per
// second.

#include "client/app/core/game_flow.h"
#include "client/app/view/frame_present.h"

namespace korvo::app {

struct Client;

// Once the window's GL context is current: frame pacing (frame_present.h)
// and the size moving frames are drawn at (render/moving_frames.h).
void prepareFrames(Client& c);

// The display and idle callback.
void displayFrame();

// Game view: camera, lights, the frame update (when `runFlow`); the still
// part (stones at rest, board, lantern stands, the scene's standing models,
// then the ghosts of dead stones and territory); then what moves: falling
// stones, the scene's orbiting models, the hover stone, fading stones and
// sparks, lanterns, stars; the HUD, and a time-out pass. Without `runFlow` no reply is handled and no request
// sent (benchmarks). Gives what the flow's update reported (always Running without runFlow).
FrameStatus drawGameView(Client& c, bool runFlow);
// Menu view: the lights, the board, the swirl and the menu overlay.
void drawMenuView(Client& c);

// Shows the frame drawn (frame_present.h) and notes whether the back
// buffer still holds it.
void presentFrame(Client& c);

// Called after each frame is shown: sleeps out what is left of 1/60 second.
void paceFrame();

}  // namespace korvo::app
