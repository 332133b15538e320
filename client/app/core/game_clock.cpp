#include "client/app/core/game_clock.h"

#include <algorithm>

namespace korvo::app {

void ColourClock::start(int64_t now) {
  m_running = true;
  m_turnStart = now;
}

void ColourClock::stop(int64_t now) {
  if (!m_running) return;
  m_used += now - m_turnStart;
  m_running = false;
}

void ColourClock::skip(int64_t seconds) { m_turnStart += seconds; }

int64_t ColourClock::turnSeconds(int64_t now) const { return m_running ? now - m_turnStart : 0; }

int64_t ColourClock::usedSeconds(int64_t now) const { return m_used + turnSeconds(now); }

bool ColourClock::runOut(const TimeControl& control, int64_t now) const {
  return m_running && turnSeconds(now) > control.perMoveSeconds;
}

int64_t ColourClock::leftSeconds(const TimeControl& control, int64_t now) const {
  return std::max<int64_t>(control.perMoveSeconds - turnSeconds(now), 0);
}

void GameClock::reset(const TimeControl& control) {
  m_control = control;
  m_colours[0] = ColourClock{};
  m_colours[1] = ColourClock{};
  m_running = 0;
}

void GameClock::startTurn(int colour, int64_t now) {
  m_colours[1 - colour].stop(now);
  // A turn started again (an undo) keeps what the colour used before it.
  m_colours[colour].stop(now);
  m_colours[colour].start(now);
  m_running = colour;
}

void GameClock::pause(int64_t now) { m_pausedAt = now; }

void GameClock::resume(int64_t now) { m_colours[m_running].skip(now - m_pausedAt); }

int64_t GameClock::turnSeconds(int64_t now) const { return m_colours[m_running].turnSeconds(now); }

bool GameClock::runOut(int64_t now) const { return m_colours[m_running].runOut(m_control, now); }

int64_t GameClock::leftSeconds(int64_t now) const { return m_colours[m_running].leftSeconds(m_control, now); }

bool GameClock::warns(int64_t now) const {
  return m_colours[m_running].running() && leftSeconds(now) <= kWarningSeconds;
}

}  // namespace korvo::app
