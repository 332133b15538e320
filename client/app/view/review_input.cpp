/*
 * Turns key, wheel, mouse and per-frame events on an opened game into position changes, which the
 * game flow carries out. The handlers that return a bool tell the caller whether the event was
 * taken, so an event not meant for the review can go elsewhere. The arrows held and the slider's
 * grab live in c.input.review, shared by the press, release, drag and per-frame handlers. Presses
 * act only while the opened game is in front, but releases are noted regardless, so nothing stays
 * held behind a menu.
 */
#include "client/app/view/review_input.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdlib>

#include "client/app/core/messages.h"
#include "client/app/core/review_hud_layout.h"
#include "client/app/view/client.h"
#include "client/app/view/message_box.h"
#include "client/app/view/platform_window.h"
#include "client/engine/error_line.h"

namespace korvo::app {

namespace {

// Steady rather than wall time: setting the system clock must not change what a held arrow owes.
// Presses and due steps are measured on this same clock.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool onOpenedGame(const Client& c) {
  const ClientState& s = c.flow.state();
  return !s.menuShown && s.phase.phase == Phase::Review;
}

ReviewSlider sliderOf(const Client& c) {
  // The last index is the count less one: 120 positions run from 0 to 119. drawReviewHud builds
  // its slider with the same function, so the grip tested is the one drawn.
  return reviewSlider(static_cast<int>(c.window.width()), static_cast<int>(c.window.height()),
                      c.flow.review().positions.size() - 1);
}

// The pointer's window pixel, y up as the overlay draws.
float overlayY(const Client& c, int y) {
  // In a window 600 high, GLUT's y of 590 becomes 10, near the bottom.
  return static_cast<float>(c.window.height()) - static_cast<float>(y);
}

void slideTo(Client& c, int x) { c.flow.showReviewAt(sliderOf(c).positionAt(static_cast<float>(x))); }

}  // namespace

bool reviewKeyDown(Client& c, int key) {
  if (!onOpenedGame(c)) return false;
  GameFlow& flow = c.flow;
  switch (key) {
    // Only the press itself steps here; the steps of an arrow kept down come from
    // stepHeldReviewKeys.
    case GLUT_KEY_LEFT: flow.stepReview(c.input.review.arrows.press(-1, nowMs())); break;
    case GLUT_KEY_RIGHT: flow.stepReview(c.input.review.arrows.press(1, nowMs())); break;
    case GLUT_KEY_PAGE_UP: flow.stepReview(-kPageSteps); break;
    case GLUT_KEY_PAGE_DOWN: flow.stepReview(kPageSteps); break;
    case GLUT_KEY_HOME: flow.showReviewStart(); break;
    case GLUT_KEY_END: flow.showReviewEnd(); break;
    default: return false;
  }
  return true;
}

void reviewKeyUp(Client& c, int key) {
  if (key == GLUT_KEY_LEFT) c.input.review.arrows.release(-1);
  if (key == GLUT_KEY_RIGHT) c.input.review.arrows.release(1);
}

bool reviewWheel(Client& c, int button, int state) {
  const std::optional<int> steps = wheelSteps(button);
  if (!steps) return false;
  // GLUT reports each notch as a press and a release.
  if (onOpenedGame(c) && state == GLUT_DOWN) c.flow.stepReview(*steps);
  // A wheel button counts as taken even with no opened game in front, and so does its release.
  return true;
}

bool reviewLeftButton(Client& c, int state, int x, int y) {
  ReviewInput& in = c.input.review;
  if (state != GLUT_DOWN) {
    // This comes before the game check, so a slide ends even if a menu came up meanwhile. A
    // release that ended no slide gives false and stays the caller's.
    const bool was = in.sliding;
    in.sliding = false;
    return was;
  }
  if (!onOpenedGame(c)) return false;
  const Rect grip = sliderOf(c).grip;
  const float px = static_cast<float>(x);
  const float py = overlayY(c, y);
  if (px < grip.left || px > grip.right || py < grip.bottom || py > grip.top) return false;
  in.sliding = true;
  slideTo(c, x);
  return true;
}

bool reviewDrag(Client& c, int x, int) {
  if (!c.input.review.sliding) return false;
  // The grip is not tested again: once grabbed, the knob follows x however far the pointer strays
  // up or down.
  if (onOpenedGame(c)) slideTo(c, x);
  return true;
}

void stepHeldReviewKeys(Client& c) {
  StepRepeat& arrows = c.input.review.arrows;
  if (!arrows.held()) return;
  if (!onOpenedGame(c)) {
    // Forgotten rather than paused, so an arrow held when a menu opens does not step on when the
    // game is back.
    arrows.releaseAll();
    return;
  }
  // GLUT tells nothing of the keyboard going to another window.
  if (!windowHasKeyboard()) {
    arrows.windowChanged(WindowChange::FocusLost);
    return;
  }
  if (const int steps = arrows.due(nowMs()); steps != 0) c.flow.stepReview(steps);
}

void onWindowEntry(int state) {
  client().input.review.arrows.windowChanged(state == GLUT_LEFT ? WindowChange::PointerLeft
                                                                : WindowChange::PointerEntered);
}

void onWindowStatus(int state) {
  // Any state but hidden and fully covered counts as shown, a partly covered window too.
  WindowChange change = WindowChange::Shown;
  if (state == GLUT_HIDDEN) change = WindowChange::Hidden;
  if (state == GLUT_FULLY_COVERED) change = WindowChange::Covered;
  client().input.review.arrows.windowChanged(change);
}

bool openGameFromMenu(Client& c, const std::string& path) {
  OpenedGame opened = openGameFile(path);
  if (!opened.record) {
    showErrorBox(messages::kOpenCaption, opened.refusal);
    return false;
  }
  if (!opened.warning.empty()) engine::writeErrorLine("Korvo: " + opened.warning);
  c.flow.state().menuScreen = kMainScreen;
  c.flow.openReview(std::move(*opened.record), path);
  return true;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  // A relative HOME counts as unknown, and so does an empty one, whose first character is the
  // terminator.
  return home != nullptr && home[0] == '/' ? home : "";
}

}  // namespace korvo::app
