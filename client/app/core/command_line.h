#pragma once
// What the command line asks of the game: the engine that plays every
// computer colour, and the game file to open.

#include "client/app/core/game_flow.h"

namespace korvo::app {

// The engines of motores.conf and of this machine, and an engine given
// with --engine "COMMAND" on the command line, which then plays every
// computer colour. A command that cannot be split is reported and left out.
void chooseEngines(GameFlow& flow, int argc, char** argv);
// The game file of the command line: its first argument that is no option
// (nor the command of --engine); null when there is none.
const char* gameFileArgument(int argc, char** argv);

}  // namespace korvo::app
