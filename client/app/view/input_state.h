#pragma once
// What input keeps between callbacks (pointer, buttons, held keys, the view
// picking last saw) and GLUT's button numbering: the view state the client
// holds, apart from the callbacks that change it (input.h).

#include <array>
#include <chrono>

#include "client/app/core/game_phase.h"
#include "client/app/core/review_keys.h"
#include "client/app/core/settings.h"

namespace korvo::app {

constexpr int kGameView = -1;

// What picking depends on besides the pointer: the view, the buttons on
// offer, the camera and the window size. When it changes under a still
// pointer, what lies there is picked again.
struct PickView {
  int screen = 1;  // the menu screen shown, or kGameView
  GamePhase phase;
  int boardSize = 19;
  int width = 0;
  int height = 0;
  std::array<float, 15> pose{};  // camera position, direction, up, right; tilt and look angles
  bool operator==(const PickView&) const = default;
};

// A game opened from a file: the arrow held, and the slider taken.
struct ReviewInput {
  StepRepeat arrows;
  bool sliding = false;  // the left button went down on the slider
};

struct InputState {
  // Last pointer position in window pixels, y from the top.
  int lastX = 0;
  int lastY = 0;
  bool buttonDown[3] = {false, false, false};  // left, middle, right
  int pickedName = 0;                          // under the pointer after the last pick
  int pressedName = 0;                         // where the left button went down
  bool pointerLeft = false;
  bool lookMode = false;  // the c key is held
  float tilt = 0;
  float savedTilt = 0;
  float lookPitch = 0;
  float lookYaw = 0;
  Settings optionsOnEntry;  // the choices as Options found them
  PickView lastView;        // as it was at the last drawn frame
  // A click is taken whole or dropped whole: its release counts only where
  // its press did, on the same screen.
  bool pressCounts = false;
  int pressScreen = kGameView;
  // Until then a press is dropped: the screen has just changed under a
  // click (the second click of a double-click).
  std::chrono::steady_clock::time_point settleUntil{};
  unsigned inputDrops = 0;  // the drops of queued input seen (platform_window.h)
  ReviewInput review;
};

// How long after a click changed the screen the next press is dropped
// with its release.
constexpr std::chrono::milliseconds kClickSettle{400};

// GLUT's numbering of buttons and button states.
constexpr int kLeftButton = 0;
constexpr int kMiddleButton = 1;
constexpr int kRightButton = 2;
constexpr int kButtonPressed = 0;
constexpr int kButtonReleased = 1;
constexpr unsigned char kEscape = 27;
constexpr unsigned char kReturn = 13;

}  // namespace korvo::app
