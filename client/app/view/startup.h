#pragma once
// The client's start-up: the window, every model, font and particle system,
// the camera, the game flow with its network link, and the input state,
// loaded in a fixed order before the title menu shows. A start-up failure
// shows its box and gives the exit code.

#include <string>

#include "client/app/view/client.h"
#include "client/render/model.h"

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

// Loads a model, showing "Erro ao carregar <name>" when it fails.
bool loadModel(render::Model& model, const std::string& assetName);
// The two lantern models, then the board set, then the scene set.
bool loadModels(Client& c);
// Board and stones of the current board size.
bool loadBoardModels(Client& c);
// The temple or universe set of the current scene; empties the other set.
bool loadScene(Client& c);
// The three fonts; on failure the box names the font file.
bool loadFonts(Client& c);
// The four particle systems with their textures and seedings.
bool createParticles(Client& c);

// Opens the window and loads everything up to the network thread (steps 1
// to 16); gives kExitNormal when the main loop may start.
int startClient(Client& c);

// The whole program: start-up, then the main loop. Returns the exit code.
// With a game file, the game view shows that game once start-up is done; a
// file that cannot be shown gives its box and the title menu.
int runClient(int argc, char** argv);

// Closes the window and its OpenGL context, then ends the process.
[[noreturn]] void endClient(int code);
// Shows the lost-server box and ends the process with code 0.
[[noreturn]] void exitServerLost();

}  // namespace korvo::app
