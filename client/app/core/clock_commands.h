#pragma once
// A game's clock as GTP tells it to an engine: kgs-time_settings for an
// engine that knows it, time_settings otherwise (byo-yomi there as one
// period per stone, Fischer as absolute time whose time_left grows), and
// time_left before each of its moves. The limit per move is not told.
// GL-free.

#include <string>

#include "client/app/core/game_clock.h"

namespace korvo::app {

struct ClockCommands {
  std::string kgs;    // kgs-time_settings ...
  std::string plain;  // time_settings ...
};

// Both forms for `control`; empty under the limit per move.
ClockCommands clockCommands(const TimeControl& control);
// "time_left black 25 3": the colour's seconds and, in overtime, its
// periods (kgs form) or stones left (0 in main time), in the form that
// goes with each form of the settings; empty when the engine is not told
// its time.
ClockCommands timeLeftCommands(const TimeControl& control, const char* colourName, const ClockReading& left);

}  // namespace korvo::app
