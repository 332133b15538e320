#include "client/app/view/input.h"

#include <GL/freeglut.h>

#include <chrono>

#include "client/app/core/confirmation.h"
#include "client/app/core/game_choice.h"
#include "client/app/core/hud_layout.h"
#include "client/app/core/menu_layout.h"
#include "client/app/core/opponent.h"
#include "client/app/core/options_choice.h"
#include "client/app/core/platform_files.h"
#include "client/app/core/settings_file.h"
#include "client/app/view/asset_loading.h"
#include "client/app/view/client.h"
#include "client/app/view/client_exit.h"
#include "client/app/view/frame_view.h"
#include "client/app/view/message_box.h"
#include "client/app/view/picking.h"
#include "client/app/view/platform_window.h"
#include "client/app/view/review_input.h"
#include "go/handicap.h"

namespace korvo::app {

namespace {

constexpr float kLookDegreesPerPixel = 0.5f;
constexpr float kMovePerPixel = 0.01f;
constexpr float kTiltDegreesPerPixel = 0.1f;

// The mode a level screen starts when its levels are confirmed.
int modeOfLevelScreen(int screen) {
  switch (screen) {
    case kBlackLevelScreen: return kComputerHumanMode;
    case kWhiteLevelScreen: return kHumanComputerMode;
    case kBothLevelsScreen: return kComputersMode;
    default: return kNoMode;
  }
}

using InputClock = std::chrono::steady_clock;

// The screen as input sees it now, which the next frame shows.
int screenNow(const Client& c) { return pickViewOf(c).screen; }

// After a box the queued input is gone: a press it swallowed leaves no
// button held and no click begun.
void catchUpWithDrops(Client& c) {
  InputState& in = c.input;
  if (in.inputDrops == inputDrops()) return;
  in.inputDrops = inputDrops();
  for (bool& down : in.buttonDown) down = false;
  in.pressCounts = false;
  in.review = ReviewInput{};
  c.flow.state().pressingPoint = false;
}

// Whether the left button's press or release is taken. A press is dropped
// while the screen settles; a release counts only after a press that
// counted, on the same screen.
bool takesLeftButton(Client& c, int state) {
  InputState& in = c.input;
  if (state == kButtonPressed) {
    in.pressScreen = screenNow(c);
    in.pressCounts = InputClock::now() >= in.settleUntil;
    return in.pressCounts;
  }
  const bool counts = in.pressCounts && in.pressScreen == screenNow(c);
  in.pressCounts = false;
  return counts;
}

void storePointer(Client& c, int x, int y) {
  c.input.lastX = x;
  c.input.lastY = y;
}

void chooseBoardSize(Client& c, int n) {
  chooseBoard(c.flow.state(), n);
  buildPickList(c.pickList, n);
}

// A komi typed and not yet taken with Return counts as taken; one that is
// refused is dropped.
void takeTypedKomi(ClientState& s) {
  komiKey(kReturn, s);
  s.komiEntry.clear();
  s.komiRefused = false;
  // So does a clock number typed.
  takeTypedClockValue(s.clock, s.clockEditing);
}

// A step of the clock's number chosen, or of its first when none is.
void stepClock(ClientState& s, unsigned char key) {
  if (s.clockEditing.field < 0) chooseClockField(s.clockEditing, 0);
  clockKey(key, s.clock, s.clockEditing);
}

// The choices of Options and of the level screens, kept for the next run.
void keepSettings(Client& c) {
  if (!saveSettings(settingsPath(), optionsNow(c.flow))) c.flow.noteFileProblem(FileNotice::SettingsNotKept);
}

void confirmOptions(Client& c) {
  ClientState& s = c.flow.state();
  // A time typed and not yet taken with Return counts as taken.
  timeKey(kReturn, s.timeLimit, s.timeEntry);
  takeTypedKomi(s);
  if (s.boardSize != c.input.optionsOnEntry.boardSize) showBoardOfSize(c);
  if (s.scene != c.input.optionsOnEntry.scene) loadScene(c);
  setKeyRepeat(false);
  s.menuScreen = kMainScreen;
  keepSettings(c);
}

void cancelOptions(Client& c) {
  restoreOptions(c.flow, c.input.optionsOnEntry);
  buildPickList(c.pickList, c.flow.state().boardSize);
  setKeyRepeat(false);
  c.flow.state().menuScreen = kMainScreen;
}

// The left button in the game view.
void leftButtonInGame(Client& c, int buttonState) {
  GameFlow& flow = c.flow;
  const ClientState& s = flow.state();
  InputState& in = c.input;
  const bool released = buttonState == kButtonReleased;
  const int name = in.pickedName;
  if (playEnded(s.phase) && released) {
    if (awaitsMark(s.phase) && isBoardPoint(name, s.boardSize)) {
      const go::Point point = pointOfPickName(name, s.boardSize);
      flow.requestMark(point.x, point.y);
    } else if (awaitsMark(s.phase) && name == kCountButton) {
      flow.requestScore();
    } else if (awaitsMark(s.phase) && name == kUndoButton) {
      flow.undo();
      return;  // play goes on: this release is not also a move's
    }
    if (s.phase.phase == Phase::Counted && name == kReplayButton) flow.startReplay();
  }
  if (!awaitsHumanMove(s.phase)) return;
  if (released && name == kHintButton) {
    flow.askHint();
    return;
  }
  if (!released) {
    in.pointerLeft = false;
    if (isBoardPoint(name, s.boardSize)) {
      flow.state().pressingPoint = true;
      in.pressedName = name;
    } else if (name == kPassButton || name == kUndoButton) {
      in.pressedName = name;
    } else {
      in.pressedName = kPickNothing;
    }
    return;
  }
  flow.state().pressingPoint = false;
  if (in.pointerLeft) return;
  if (in.pressedName == kPassButton) {
    flow.pass();
  } else if (in.pressedName == kUndoButton) {
    flow.undo();
  } else if (isBoardPoint(in.pressedName, s.boardSize)) {
    const go::Point point = pointOfPickName(in.pressedName, s.boardSize);
    flow.queueMove(point.x, point.y, kStoneMove);
  }
}

}  // namespace

void setKeyRepeat(bool on) { glutIgnoreKeyRepeat(on ? 0 : 1); }

void selectMenuItem(Client& c, int name) {
  GameFlow& flow = c.flow;
  ClientState& s = flow.state();
  if (const std::optional<Question> q = questionBefore(s, name);
      q && !askYesNo(*q->caption, *q->text, messages::kYes, messages::kNo))
    return;
  if (name >= kFirstBlackLevelItem && name < kFirstBlackLevelItem + kKorvoLevels) {
    s.computerLevel[kBlack] = name - kFirstBlackLevelItem + 1;
    return;
  }
  if (name >= kFirstWhiteLevelItem && name < kFirstWhiteLevelItem + kKorvoLevels) {
    s.computerLevel[kWhite] = name - kFirstWhiteLevelItem + 1;
    return;
  }
  for (int colour : {kBlack, kWhite}) {
    const int first = colour == kBlack ? kFirstBlackEngineLevelItem : kFirstWhiteEngineLevelItem;
    if (name >= first && name < first + s.opponentLevels) {
      s.engineLevel[colour] = name - first + 1;
      return;
    }
  }
  if (name >= kFirstHandicapItem && name < kFirstHandicapItem + go::maxHandicap(s.boardSize) - 1) {
    chooseHandicap(s, name - kFirstHandicapItem + go::kMinHandicap);
    return;
  }
  if (name >= kFirstClockFieldItem &&
      name < kFirstClockFieldItem + static_cast<int>(fieldsOf(s.clock.kind).count)) {
    chooseClockField(s.clockEditing, name - kFirstClockFieldItem);
    // Keys go to the number chosen now, not to a komi half typed.
    s.komiEntry.clear();
    s.komiRefused = false;
    return;
  }
  if (name >= kFirstKomiItem && name < kFirstKomiItem + static_cast<int>(kKomiChoices.size())) {
    chooseKomi(s, kKomiChoices[static_cast<size_t>(name - kFirstKomiItem)]);
    return;
  }
  if (const int scene = sceneOfItem(name); scene >= 0) {
    s.scene = scene;
    return;
  }
  switch (name) {
    case kComputerHumanItem: s.menuScreen = kBlackLevelScreen; break;
    case kHumanComputerItem: s.menuScreen = kWhiteLevelScreen; break;
    case kHumansItem: flow.startGameFromMenu(kHumansMode); break;
    case kComputersItem: s.menuScreen = kBothLevelsScreen; break;
    case kOptionsItem:
      // After a game of an opened file, Options shows the size it keeps.
      restoreChosenBoardSize(s);
      c.input.optionsOnEntry = optionsNow(flow);
      setKeyRepeat(true);
      s.menuScreen = kOptionsScreen;
      break;
    case kExitItem: endClient(kExitNormal);
    case kBackToGameItem: flow.resume(); break;
    case kResignItem: flow.resign(); break;
    case kAnalyseItem:
      flow.resume();
      flow.analyseGame();
      break;
    case kConfirmLevelsItem:
      keepSettings(c);
      flow.startGameFromMenu(modeOfLevelScreen(s.menuScreen));
      break;
    case kBackItem:
      setKeyRepeat(false);
      s.menuScreen = kMainScreen;
      break;
    case kSize9Item: chooseBoardSize(c, 9); break;
    case kSize13Item: chooseBoardSize(c, 13); break;
    case kSize19Item: chooseBoardSize(c, 19); break;
    case kGameItem:
      s.menuScreen = kGameScreen;
      flow.advice().askCandidates();
      break;
    case kNoHandicapItem: chooseHandicap(s, 0); break;
    case kClockKindItem: cycleClockKind(s.clock, s.clockEditing); break;
    case kClockDownItem: stepClock(s, '-'); break;
    case kClockUpItem: stepClock(s, '+'); break;
    case kGameBackItem:
      takeTypedKomi(s);
      s.menuScreen = kOptionsScreen;
      break;
    case kConfirmOptionsItem: confirmOptions(c); break;
    case kCancelOptionsItem: cancelOptions(c); break;
    case kTimeDownItem: timeKey('-', s.timeLimit, s.timeEntry); break;
    case kTimeUpItem: timeKey('+', s.timeLimit, s.timeEntry); break;
    case kOpponentItem: flow.cycleOpponent(); break;
    case kAdvisorItem: flow.cycleAdvisor(); break;
    case kOpenItem:
      s.files.typed = gamesFolder();
      s.files.list(homeFolder());
      // A held Backspace erases on.
      setKeyRepeat(true);
      s.menuScreen = kOpenScreen;
      break;
    case kFolderItem: s.files.list(homeFolder()); break;
    case kPreviousFilesItem: s.files.previousPage(); break;
    case kNextFilesItem: s.files.nextPage(); break;
    default:
      if (name >= kFirstFileItem && name < kPreviousFilesItem && s.menuScreen == kOpenScreen) {
        if (const GameFile* f = s.files.fileOnRow(static_cast<size_t>(name - kFirstFileItem))) {
          const std::string path = f->path;
          if (openGameFromMenu(c, path)) setKeyRepeat(false);
        }
      }
      break;
  }
}

void onMouseButton(int button, int state, int x, int y) {
  Client& c = client();
  catchUpWithDrops(c);
  if (button >= kLeftButton && button <= kRightButton) c.input.buttonDown[button] = state == kButtonPressed;
  if (reviewWheel(c, button, state)) return;
  if (button == kLeftButton && takesLeftButton(c, state)) {
    const int screen = screenNow(c);
    if (c.flow.state().menuShown) {
      if (state == kButtonReleased) selectMenuItem(c, c.input.pickedName);
    } else if (!reviewLeftButton(c, state, x, y)) {
      leftButtonInGame(c, state);
    }
    // Measured from here, after whatever the new screen loaded.
    if (screenNow(c) != screen) c.input.settleUntil = InputClock::now() + kClickSettle;
  }
  storePointer(c, x, y);
}

void onDrag(int x, int y) {
  Client& c = client();
  InputState& in = c.input;
  const int dx = x - in.lastX;
  const int dy = y - in.lastY;
  storePointer(c, x, y);
  if (c.flow.state().menuShown || reviewDrag(c, x, y)) return;
  if (in.buttonDown[kLeftButton]) {
    // Picked where the pointer is now, so leaving the pressed item counts
    // at once.
    if (pickScene(c) != in.pressedName) in.pointerLeft = true;
    if (in.lookMode) {
      in.lookPitch += static_cast<float>(dy) * kLookDegreesPerPixel;
      in.lookYaw += static_cast<float>(dx) * kLookDegreesPerPixel;
    }
  } else if (in.buttonDown[kMiddleButton]) {
    c.camera.moveForward(static_cast<float>(dy) * kMovePerPixel);
  } else if (in.buttonDown[kRightButton]) {
    in.tilt += static_cast<float>(dy) * kTiltDegreesPerPixel;
  }
}

void onPassiveMotion(int x, int y) {
  Client& c = client();
  storePointer(c, x, y);
  if (c.flow.state().menuShown)
    pickMenu(c);
  else
    pickScene(c);
}

void onKeyPress(unsigned char key, int, int) {
  Client& c = client();
  catchUpWithDrops(c);
  ClientState& s = c.flow.state();
  InputState& in = c.input;
  if (s.menuShown) {
    if (shownScreen(s) == kOpenScreen) s.files.typeKey(key, homeFolder());
    if (s.menuScreen == kOptionsScreen) timeKey(key, s.timeLimit, s.timeEntry);
    // The clock's number chosen takes the keys; else the komi does.
    if (s.menuScreen == kGameScreen && !clockKey(key, s.clock, s.clockEditing)) komiKey(key, s);
    return;
  }
  if (key == 'c' || key == 'C') {
    in.savedTilt = in.tilt;
    c.camera.save();
    in.lookMode = true;
  } else if ((key == 'r' || key == 'R') && !in.lookMode) {
    in.tilt = in.lookPitch = in.lookYaw = 0;
    resetBoardView(c);
  } else if (key == 'l' || key == 'L') {
    s.coordinatesShown = !s.coordinatesShown;
    keepSettings(c);
  } else if (key == 'n' || key == 'N') {
    c.flow.showNextTurningPoint();
  } else if (key == 'p' || key == 'P') {
    c.flow.showPreviousTurningPoint();
  } else if (key == 'h' || key == 'H') {
    c.flow.askHint();
  } else if (key == 't' || key == 'T') {
    c.flow.toggleTerritory();
  }
}

void onSpecialKey(int key, int, int) {
  if (key == GLUT_KEY_F11) {
    toggleFullScreen();
    return;
  }
  reviewKeyDown(client(), key);
}

void onSpecialKeyRelease(int key, int, int) { reviewKeyUp(client(), key); }

void onKeyRelease(unsigned char key, int, int) {
  Client& c = client();
  catchUpWithDrops(c);
  const ClientState& s = c.flow.state();
  InputState& in = c.input;
  if (s.menuShown) {
    if (key == kEscape && showsGame(s.phase)) c.flow.resume();
    return;
  }
  if (key == kEscape && c.flow.analysing()) {
    // Esc ends the advisor's run over the game; the menu stays closed.
    c.flow.cancelAnalysis();
  } else if (key == kEscape && !in.lookMode) {
    c.flow.pause();
  } else if ((key == 'c' || key == 'C') && in.lookMode) {
    // Only the pose this look saved is restored: a c held down in the menu
    // saved none.
    in.tilt = in.savedTilt;
    in.lookPitch = in.lookYaw = 0;
    c.camera.restore();
    in.lookMode = false;
  }
}

}  // namespace korvo::app
