#pragma once
// Leaving Options without taking what was chosen there: the choices as they
// were when the screen opened come back. GL-free.

#include "client/app/core/game_flow.h"
#include "client/app/core/settings.h"

namespace korvo::app {

// The choices Options may change, as they are now.
Settings optionsNow(const GameFlow& flow);
// Puts back the board size, handicap, komi, scene, time per move and
// opponent of `before`, and drops a time or komi half typed.
void restoreOptions(GameFlow& flow, const Settings& before);

}  // namespace korvo::app
