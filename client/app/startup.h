#pragma once
// The client program as one object, and its start-up: the window, every
// model, font and particle system, the camera, the game flow with its
// network link, and the input state, loaded in a fixed order before the
// title menu shows. A start-up failure shows its box and gives the exit code.

#include <string>

#include "client/app/game_flow.h"
#include "client/app/input.h"
#include "client/app/overlay.h"
#include "client/render/app_window.h"
#include "client/render/bitmap_font.h"
#include "client/render/camera.h"
#include "client/render/model.h"
#include "client/render/particle_system.h"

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

inline constexpr const char* kLoadCaption = "Erro de carregamento";
inline constexpr const char* kServerCaption = "Erro de servidor";
inline constexpr const char* kServerLostText =
    "Não foi possível estabelecer uma ligação ou a ligação perdeu-se";

struct SceneModels {
  render::Model board;
  render::Model whiteStone;
  render::Model blackStone;
  render::Model paperLantern;
  render::Model lanternStand;
  // Temple set.
  render::Model temple;
  render::Model figure;
  render::Model screen;
  render::Model secondScreen;
  render::Model pots;
  // Universe set.
  render::Model earth;
  render::Model moon;
};

struct Fonts {
  render::BitmapFont orange;   // all text
  render::BitmapFont title;    // the tiles of the title logo
  render::BitmapFont buttons;  // HUD buttons, each followed by its highlight
};

struct Particles {
  render::ParticleSystem sparkles;  // around falling and fading stones
  render::ParticleSystem menu;      // swirl behind the menu
  render::ParticleSystem stars;     // universe scene
  render::ParticleSystem flames;    // inside the paper lanterns
};

// What the 3D drawing animates from frame to frame.
struct SceneMotion {
  float earthOrbit = 0;
  float earthSpin = 0;
  float moonOrbit = 0;
  float moonSpin = 0;
  float hoverAlpha = 0.5f;
  float hoverStep = 0.01f;
};

struct Client {
  render::AppWindow window;
  render::Camera camera;
  SceneModels models;
  Fonts fonts;
  Particles particles;
  SceneMotion motion;
  InputState input;
  Overlay overlay;
  unsigned int pickList = 0;
  GameFlow flow;
};

// The program's one client; made on first use and never destroyed, so that
// no OpenGL object outlives its context in a destructor.
Client& client();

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
int runClient();

// Closes the window and its OpenGL context, then ends the process.
[[noreturn]] void endClient(int code);
// Shows the lost-server box and ends the process with code 0.
[[noreturn]] void exitServerLost();

}  // namespace korvo::app
