#pragma once
// The game's clock: each colour's time under one time system, and the turn
// that runs now. Only the colour to move is timed; a turn ends with a move
// (moveMade), which is when byo-yomi keeps its period, Canadian counts a
// stone and Fischer adds its increment. Seconds come from the game flow's
// injectable clock; the frame update ticks it. A colour runs out only past
// its last second: a move at 0:00 is in time. GL-free.

#include <cstdint>

namespace korvo::app {

enum class ClockKind : uint8_t {
  None,      // no clock
  PerMove,   // each move within perMoveSeconds; a human over it passes
  Absolute,  // main time only (sudden death)
  ByoYomi,   // main time, then `periods` periods of periodSeconds
  Canadian,  // main time, then `periods` stones in each periodSeconds
  Fischer,   // main time, incrementSeconds more after each move
};

struct TimeControl {
  int64_t perMoveSeconds = 600;
  ClockKind kind = ClockKind::PerMove;
  int64_t mainSeconds = 0;
  int periods = 0;  // byo-yomi: periods; Canadian: stones per period
  int64_t periodSeconds = 0;
  int64_t incrementSeconds = 0;

  bool operator==(const TimeControl&) const = default;
  // Running out of time loses the game (not so under none or per move).
  bool losesOnTime() const { return kind != ClockKind::None && kind != ClockKind::PerMove; }
  // Main time is followed by periods.
  bool hasOvertime() const { return kind == ClockKind::ByoYomi || kind == ClockKind::Canadian; }
};

// The last seconds of a turn in which the clock warns.
constexpr int64_t kWarningSeconds = 10;

// One colour's time at a moment.
struct ClockReading {
  bool overtime = false;  // main time is over: the periods run
  int64_t seconds = 0;    // main time left, or the current period's
  int count = 0;          // in overtime, byo-yomi's periods or Canadian's stones left
  bool lost = false;      // the time ran out
  bool operator==(const ClockReading&) const = default;
};

// The time of a colour `elapsed` seconds into its turn from `start`, and
// after a move made then. Under none the time stands; under per move every
// turn starts from the whole limit.
ClockReading timeAfter(const TimeControl& control, const ClockReading& start, int64_t elapsed);
ClockReading timeAfterMove(const TimeControl& control, const ClockReading& start, int64_t elapsed);
// A colour's time before its first move.
ClockReading startingTime(const TimeControl& control);

// One colour's time.
class ColourClock {
 public:
  explicit ColourClock(const TimeControl& control = {}) : m_time(startingTime(control)) {}
  // The colour's turn starts at `now`.
  void start(int64_t now);
  // Its turn ends at `now`, by a move or not (a take-back); what it used
  // counts.
  void stop(const TimeControl& control, int64_t now, bool moved);
  // The turn's start moves on by a pause of `seconds`.
  void skip(int64_t seconds);
  // The colour has `time` (a game taken up again), no turn running.
  void set(const ClockReading& time) {
    m_time = time;
    m_running = false;
  }
  bool running() const { return m_running; }
  // The current turn's seconds at `now` (0 when none runs).
  int64_t turnSeconds(int64_t now) const;
  // Every turn's seconds so far.
  int64_t usedSeconds(int64_t now) const;
  // The colour's time at `now`.
  ClockReading reading(const TimeControl& control, int64_t now) const;

 private:
  bool m_running = false;
  int64_t m_turnStart = 0;
  int64_t m_used = 0;
  ClockReading m_time;  // at the start of the running turn, or now
};

class GameClock {
 public:
  // Both colours at their starting time, no turn running.
  void reset(const TimeControl& control);
  const TimeControl& control() const { return m_control; }
  // `colour` has `time` left (a game taken up again).
  void set(int colour, const ClockReading& time) { m_colours[colour].set(time); }
  // The turn of `colour` (a Colour) starts at `now`; a turn still running
  // (after a take-back) stops without counting as a move.
  void startTurn(int colour, int64_t now);
  // The running turn ends with a move at `now`; no turn runs until the
  // next startTurn (the stones fall untimed).
  void moveMade(int64_t now);
  // The menu over the game: the time until resume does not count.
  void pause(int64_t now);
  void resume(int64_t now);
  // The seconds the running turn has used.
  int64_t turnSeconds(int64_t now) const;
  const ColourClock& of(int colour) const { return m_colours[colour]; }
  // The colour whose turn runs or ran last.
  int turnColour() const { return m_running; }
  ClockReading reading(int colour, int64_t now) const { return m_colours[colour].reading(m_control, now); }
  // The running turn is over what the time system allows.
  bool runOut(int64_t now) const;
  // The seconds the HUD shows for the colour of the turn: what is left of
  // its main time or period (never below 0).
  int64_t leftSeconds(int64_t now) const;
  // The running turn is in its last kWarningSeconds (never under none).
  bool warns(int64_t now) const;
  bool warns(int colour, int64_t now) const;

 private:
  TimeControl m_control;
  ColourClock m_colours[2];
  int m_running = 0;
  int64_t m_pausedAt = 0;
};

}  // namespace korvo::app
