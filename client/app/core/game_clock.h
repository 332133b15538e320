#pragma once
// The game's clock: for each colour the time its turns have used, and the
// turn that runs now. Today's time system is a limit per move for a human;
// main time and overtime periods fit in as more fields of TimeControl and
// more cases of runOut. Seconds come from the game flow's injectable clock;
// the frame update ticks it. GL-free.

#include <cstdint>

namespace korvo::app {

struct TimeControl {
  int64_t perMoveSeconds = 600;  // a turn longer than this runs out
};

// The last seconds of a turn in which the clock warns.
constexpr int64_t kWarningSeconds = 10;

// One colour's time.
class ColourClock {
 public:
  // The colour's turn starts at `now`.
  void start(int64_t now);
  // Its turn ends at `now`; what it used counts in usedSeconds.
  void stop(int64_t now);
  // The turn's start moves on by a pause of `seconds`.
  void skip(int64_t seconds);
  bool running() const { return m_running; }
  // The current turn's seconds at `now` (0 when none runs).
  int64_t turnSeconds(int64_t now) const;
  // Every turn's seconds so far.
  int64_t usedSeconds(int64_t now) const;
  // The running turn is over what `control` allows.
  bool runOut(const TimeControl& control, int64_t now) const;
  // What is left of the running turn under `control` (never below 0; the
  // whole limit when no turn runs).
  int64_t leftSeconds(const TimeControl& control, int64_t now) const;

 private:
  bool m_running = false;
  int64_t m_turnStart = 0;
  int64_t m_used = 0;
};

class GameClock {
 public:
  // Both colours at zero, no turn running.
  void reset(const TimeControl& control);
  const TimeControl& control() const { return m_control; }
  // The turn of `colour` (a Colour) starts at `now`; the other stops.
  void startTurn(int colour, int64_t now);
  // The menu over the game: the time until resume does not count.
  void pause(int64_t now);
  void resume(int64_t now);
  // The seconds the running turn has used, as the HUD shows them.
  int64_t turnSeconds(int64_t now) const;
  const ColourClock& of(int colour) const { return m_colours[colour]; }
  // The running turn is over its limit.
  bool runOut(int64_t now) const;
  // What the HUD's clock shows: the seconds left of the running turn,
  // counting down from the limit.
  int64_t leftSeconds(int64_t now) const;
  // The running turn is in its last kWarningSeconds.
  bool warns(int64_t now) const;

 private:
  TimeControl m_control;
  ColourClock m_colours[2];
  int m_running = 0;
  int64_t m_pausedAt = 0;
};

}  // namespace korvo::app
