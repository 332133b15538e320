#pragma once
// The client's start-up: the window, every model, font and particle system
// (asset_loading.h), the camera, the game flow with its network link, and
// the input state, loaded in a fixed order before the title menu shows. A
// start-up failure shows its box and gives the exit code (client_exit.h).

namespace korvo::app {

struct Client;

// Opens the window and loads everything up to the network thread (steps 1
// to 16); gives kExitNormal when the main loop may start.
int startClient(Client& c);

// The whole program: start-up, then the main loop. Returns the exit code.
// With a game file, the game view shows that game once start-up is done; a
// file that cannot be shown gives its box and the title menu.
int runClient(int argc, char** argv);

}  // namespace korvo::app
