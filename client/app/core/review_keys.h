#pragma once
// Stepping through an opened game by keys, wheel and slider, apart from
// GLUT: the pace of a held arrow key, the steps of Page Up/Down and of the
// wheel. Times are milliseconds of a steady clock, given by the caller.

#include <cstdint>
#include <optional>

namespace korvo::app {

// Moves a Page Up or Page Down steps.
constexpr int kPageSteps = 10;

// The steps of a GLUT mouse button on an opened game: the wheel turned
// away from the player (button 3) goes back a move, towards (4) forward.
std::optional<int> wheelSteps(int button);

// What the window may go through while a key is held. Those that take the
// keyboard away (or may) leave the key's release to another window, so
// the repeat would run on to the end of the game.
enum class WindowChange { PointerLeft, PointerEntered, Hidden, Covered, Shown, FocusLost };

// A step key held down: one step as it goes down, then, once it has been
// held kFirstDelayMs, one every kPeriodMs until it comes up, whatever pace
// the system repeats keys at (repeats of the key held are ignored).
class StepRepeat {
 public:
  static constexpr int64_t kFirstDelayMs = 400;
  static constexpr int64_t kPeriodMs = 75;
  // A frame late by seconds catches up this many steps at most.
  static constexpr int kMostStepsAtOnce = 5;

  // The key of `direction` (-1 back, 1 forward) went down: the steps to
  // take now; 0 for a repeat of the key already held.
  int press(int direction, int64_t nowMs);
  // The key of `direction` came up; the other key, if held, is not.
  void release(int direction);
  void releaseAll() { m_direction = 0; }
  // Stops the repeat when `change` may keep the key's release away.
  void windowChanged(WindowChange change);
  bool held() const { return m_direction != 0; }
  // The steps due since the last press or call, negative going back.
  int due(int64_t nowMs);

 private:
  int m_direction = 0;
  int64_t m_next = 0;  // when the next step is due
};

}  // namespace korvo::app
