/*
 * Turns wheel buttons into signed steps and paces a held step key: press gives the first step and
 * sets the deadline that due moves on, while release and some window changes end the repeat.
 */
#include "client/app/core/review_keys.h"

namespace korvo::app {

namespace {
constexpr int kWheelAway = 3;
constexpr int kWheelTowards = 4;
}  // namespace

std::optional<int> wheelSteps(int button) {
  if (button == kWheelAway) return -1;
  if (button == kWheelTowards) return 1;
  return std::nullopt;
}

int StepRepeat::press(int direction, int64_t nowMs) {
  if (direction == m_direction) return 0;
  m_direction = direction;
  m_next = nowMs + kFirstDelayMs;
  return direction;
}

void StepRepeat::release(int direction) {
  if (direction == m_direction) m_direction = 0;
}

void StepRepeat::windowChanged(WindowChange change) {
  switch (change) {
    case WindowChange::PointerLeft:
    case WindowChange::Hidden:
    case WindowChange::Covered:
    case WindowChange::FocusLost: releaseAll(); break;
    case WindowChange::PointerEntered:
    case WindowChange::Shown: break;
  }
}

int StepRepeat::due(int64_t nowMs) {
  if (m_direction == 0 || nowMs < m_next) return 0;
  // The deadline moves by whole periods, so a slightly late frame loses no steps: with m_next at
  // 475 and nowMs at 560, two steps are due and m_next becomes 625.
  const int64_t steps = 1 + (nowMs - m_next) / kPeriodMs;
  m_next += steps * kPeriodMs;
  const int paced = steps > kMostStepsAtOnce ? kMostStepsAtOnce : static_cast<int>(steps);
  // After a long stall the pace starts again from now.
  if (steps > kMostStepsAtOnce) m_next = nowMs + kPeriodMs;
  return paced * m_direction;
}

}  // namespace korvo::app
