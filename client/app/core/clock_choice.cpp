/*
 * Turns the clock chosen on the screen into a game's time control, copying only the numbers its
 * kind uses, so the others keep TimeControl's defaults.
 */
#include "client/app/core/clock_choice.h"

namespace korvo::app {

TimeControl timeControlOf(const ClockChoice& choice, int perMoveSeconds) {
  TimeControl c;
  c.perMoveSeconds = perMoveSeconds;
  c.kind = choice.kind;
  switch (choice.kind) {
    case ClockKind::None:
    case ClockKind::PerMove: break;
    case ClockKind::Absolute: c.mainSeconds = choice.mainSeconds; break;
    case ClockKind::ByoYomi:
      c.mainSeconds = choice.mainSeconds;
      c.periods = choice.periods;
      c.periodSeconds = choice.periodSeconds;
      break;
    // Canadian shares the byo-yomi members: 25 stones in 600 s become periods = 25 and
    // periodSeconds = 600.
    case ClockKind::Canadian:
      c.mainSeconds = choice.mainSeconds;
      c.periods = choice.stones;
      c.periodSeconds = choice.stonesSeconds;
      break;
    case ClockKind::Fischer:
      c.mainSeconds = choice.mainSeconds;
      c.incrementSeconds = choice.incrementSeconds;
      break;
  }
  return c;
}

}  // namespace korvo::app
