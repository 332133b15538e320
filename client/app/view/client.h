#pragma once
// The client program as one object: the window, camera, models, fonts,
// particle systems, scene motion, input, overlay and the game flow.

#include <array>

#include "client/app/core/game_flow.h"
#include "client/app/core/scenes.h"
#include "client/app/core/still_part.h"
#include "client/app/view/input_state.h"
#include "client/app/view/overlay.h"
#include "client/render/app_window.h"
#include "client/render/bitmap_font.h"
#include "client/render/camera.h"
#include "client/render/drawn_area.h"
#include "client/render/frame_snapshot.h"
#include "client/render/model.h"
#include "client/render/particle_system.h"
#include "client/render/reduced_frame_gl.h"

namespace korvo::app {

struct SceneModels {
  render::Model board;
  render::Model whiteStone;
  render::Model blackStone;
  // The same stones in low detail, drawn while the camera moves.
  render::Model whiteStoneLow;
  render::Model blackStoneLow;
  render::Model paperLantern;
  render::Model lanternStand;
  // The models of the current scene, in its table's order (scenes.h);
  // those past its count stay empty.
  std::array<render::Model, kMostSceneModels> scene;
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
  // The still part of the last steady frame, kept to be put back, and
  // where the last frame drew what moves over it.
  StillPart still;
  render::FrameSnapshot stillPixels;
  render::DrawnArea moving;
  std::vector<render::DrawnItem> overlayItems;  // the last frame's, in order
  bool backBufferKept = false;                  // the last frame was shown by copying
  bool lastStillKept = false;                   // and its still part was the kept one
  int stencilMark = 0;                          // the value the last frame marked its tiles with
  bool stencilClear = true;                     // no tile is marked since the stencil was cleared
  // Every frame drawn whole and in full detail, nothing kept: the pictures
  // the cheaper frames are compared with.
  bool plainFrames = false;
  // How large frames whose camera moves are drawn (render/moving_frames.h),
  // the texture a reduced one is stretched from, and the frame being timed
  // for the choice: the process's processor time when it began.
  render::MovingFramePlan movingPlan;
  render::MovingFrameChoice movingChoice;
  render::ReducedFrame reducedFrame;
  double frameStart = 0;
  bool frameTimed = false;
  unsigned int pickList = 0;
  int boardModelsSize = 0;  // the board size the models were last loaded for
  GameFlow flow;
};

// The program's one client; made on first use and never destroyed, so that
// no OpenGL object outlives its context in a destructor.
Client& client();

}  // namespace korvo::app
