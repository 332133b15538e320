/*
 * Computes a colour's time from its reading at the start of the turn and the seconds elapsed
 * since, so nothing is counted down from tick to tick. timeAfter() gives the reading during a
 * turn, and timeAfterMove() adds what a completed move earns. ColourClock stores a new reading
 * only when its turn stops, and GameClock directs calls to the colour whose turn runs. The
 * expected order is reset(), then startTurn() and moveMade() for each turn, with each pause()
 * matched by a resume().
 */
#include "client/app/core/game_clock.h"

#include <algorithm>

namespace korvo::app {

namespace {

// `spent` seconds of the periods from a fresh one (byo-yomi) or from what
// is left of the current one (Canadian).
void spendOvertime(const TimeControl& control, ClockReading& t, int64_t spent) {
  if (control.kind == ClockKind::ByoYomi) {
    // A period used up to its last second still holds; one second more
    // takes the next.
    if (spent > 0) {
      // At least 1, so that a period of zero seconds does not divide by zero.
      const int64_t period = std::max<int64_t>(control.periodSeconds, 1);
      // With three periods of 30 seconds, 30 spent gives used 0 and 0 seconds left; 31 gives used
      // 1, so two periods with 29 seconds left; 90 leaves the last period at 0, and 91 gives used
      // 3, which loses.
      const int64_t used = (spent - 1) / period;
      if (used >= t.count) {
        t.lost = true;
      } else {
        t.count -= static_cast<int>(used);
        t.seconds = period - ((spent - 1) % period + 1);
      }
    }
  } else if (spent > t.seconds) {
    t.lost = true;
  } else {
    t.seconds -= spent;
  }
  if (t.lost) {
    t.count = 0;
    t.seconds = 0;
  }
}

}  // namespace

ClockReading startingTime(const TimeControl& control) {
  ClockReading t;
  switch (control.kind) {
    case ClockKind::None: break;
    case ClockKind::PerMove: t.seconds = control.perMoveSeconds; break;
    case ClockKind::Absolute:
    case ClockKind::Fischer: t.seconds = control.mainSeconds; break;
    case ClockKind::ByoYomi:
    case ClockKind::Canadian:
      t.seconds = control.mainSeconds;
      // Without main time the colour begins in its periods, so its first move already counts
      // there.
      if (control.mainSeconds <= 0) {
        t.overtime = true;
        t.seconds = control.periodSeconds;
        t.count = control.periods;
      }
      break;
  }
  return t;
}

ClockReading timeAfter(const TimeControl& control, const ClockReading& start, int64_t elapsed) {
  ClockReading t = start;
  // A lost clock stays lost, and a `now` at or before the turn's start changes nothing.
  if (t.lost || elapsed <= 0) return t;
  switch (control.kind) {
    case ClockKind::None: return t;
    case ClockKind::PerMove:
      // Measured from the limit itself, not from start.seconds. With a limit of 600, a move at 600
      // is in time and one at 601 is not.
      t.seconds = std::max<int64_t>(control.perMoveSeconds - elapsed, 0);
      t.lost = elapsed > control.perMoveSeconds;
      return t;
    case ClockKind::Absolute:
    case ClockKind::Fischer:
      // Has to come before the next line, which overwrites the seconds it compares.
      t.lost = elapsed > t.seconds;
      t.seconds = std::max<int64_t>(t.seconds - elapsed, 0);
      return t;
    case ClockKind::ByoYomi:
    case ClockKind::Canadian: break;
  }
  int64_t spent = elapsed;
  if (!t.overtime) {
    // Using main time exactly to 0 does not enter overtime yet. With 60 seconds of main time, 61
    // elapsed carries 1 second into the first period.
    if (spent <= t.seconds) {
      t.seconds -= spent;
      return t;
    }
    spent -= t.seconds;
    t.overtime = true;
    t.seconds = control.periodSeconds;
    t.count = control.periods;
  }
  spendOvertime(control, t, spent);
  return t;
}

ClockReading timeAfterMove(const TimeControl& control, const ClockReading& start, int64_t elapsed) {
  ClockReading t = timeAfter(control, start, elapsed);
  // A move made too late earns no increment and no renewed period.
  if (t.lost) return t;
  switch (control.kind) {
    case ClockKind::PerMove: t.seconds = control.perMoveSeconds; break;
    case ClockKind::Fischer: t.seconds += control.incrementSeconds; break;
    case ClockKind::ByoYomi:
      // A move within a period keeps it whole for the next.
      if (t.overtime) t.seconds = control.periodSeconds;
      break;
    case ClockKind::Canadian:
      // The stone is counted only in overtime, including the move that crosses into it: with 25
      // stones per period that move leaves 24. The 25th stone brings the count to 0, which opens a
      // fresh period with the full count and time.
      if (t.overtime && --t.count <= 0) {
        t.count = control.periods;
        t.seconds = control.periodSeconds;
      }
      break;
    case ClockKind::None:
    case ClockKind::Absolute: break;
  }
  return t;
}

void ColourClock::start(int64_t now) {
  m_running = true;
  m_turnStart = now;
}

void ColourClock::stop(const TimeControl& control, int64_t now, bool moved) {
  // Makes a second stop harmless: startTurn() stops both colours, including one that moveMade()
  // has already stopped.
  if (!m_running) return;
  const int64_t elapsed = now - m_turnStart;
  m_used += elapsed;
  // Without a move the time used is still deducted, and byo-yomi periods already consumed stay
  // consumed. Only the current period is made whole below.
  m_time = moved ? timeAfterMove(control, m_time, elapsed) : timeAfter(control, m_time, elapsed);
  // A take-back under per move gives the next turn the whole limit again,
  // and byo-yomi's next turn a whole period.
  if (control.kind == ClockKind::PerMove) m_time = startingTime(control);
  if (control.kind == ClockKind::ByoYomi && m_time.overtime && !m_time.lost)
    m_time.seconds = control.periodSeconds;
  m_running = false;
}

// Moving the start forward removes the pause from the elapsed time: a turn begun at 100, paused at
// 110 and resumed at 150 starts at 140 and so has used 10 seconds.
void ColourClock::skip(int64_t seconds) { m_turnStart += seconds; }

int64_t ColourClock::turnSeconds(int64_t now) const { return m_running ? now - m_turnStart : 0; }

int64_t ColourClock::usedSeconds(int64_t now) const { return m_used + turnSeconds(now); }

ClockReading ColourClock::reading(const TimeControl& control, int64_t now) const {
  return timeAfter(control, m_time, turnSeconds(now));
}

void GameClock::reset(const TimeControl& control) {
  m_control = control;
  m_colours[0] = ColourClock(control);
  m_colours[1] = ColourClock(control);
  m_running = 0;
}

void GameClock::startTurn(int colour, int64_t now) {
  // Runs before start(), so a turn cut short by a take-back is charged to its colour before
  // m_turnStart is replaced.
  for (ColourClock& c : m_colours) c.stop(m_control, now, false);
  m_colours[colour].start(now);
  m_running = colour;
}

// m_running keeps its colour, so turnColour() still names the last mover until the next
// startTurn().
void GameClock::moveMade(int64_t now) { m_colours[m_running].stop(m_control, now, true); }

void GameClock::pause(int64_t now) { m_pausedAt = now; }

void GameClock::resume(int64_t now) { m_colours[m_running].skip(now - m_pausedAt); }

int64_t GameClock::turnSeconds(int64_t now) const { return m_colours[m_running].turnSeconds(now); }

bool GameClock::runOut(int64_t now) const {
  // Between moveMade() and the next startTurn() no turn runs, so the answer is false even if the
  // move came too late; the reading's `lost` still tells.
  return m_colours[m_running].running() && reading(m_running, now).lost;
}

int64_t GameClock::leftSeconds(int64_t now) const { return reading(m_running, now).seconds; }

bool GameClock::warns(int64_t now) const { return warns(m_running, now); }

bool GameClock::warns(int colour, int64_t now) const {
  // Under byo-yomi the seconds are those of the current period, so the warning returns near the
  // end of each one.
  return m_control.kind != ClockKind::None && m_colours[colour].running() &&
         reading(colour, now).seconds <= kWarningSeconds;
}

}  // namespace korvo::app
