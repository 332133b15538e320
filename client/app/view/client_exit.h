#pragma once
// The client's exit codes and its ways out of the process.

namespace korvo::app {

enum ExitCode : int {
  kExitNormal = 0,
  kExitModel = 1,
  kExitFont = 2,
  kExitParticles = 3,
  kExitAddress = 4,
  kExitEvents = 5,
  kExitThread = 6,
};

// Closes the window and its OpenGL context, then ends the process.
[[noreturn]] void endClient(int code);
// Shows the lost-server box and ends the process with code 0.
[[noreturn]] void exitServerLost();

}  // namespace korvo::app
