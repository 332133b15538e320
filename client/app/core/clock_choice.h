#pragma once
// The clock chosen for the next game: its kind and the numbers of each
// kind, kept apart so that trying another kind loses none of them. GL-free.

#include <cstdint>

#include "client/app/core/game_clock.h"

namespace korvo::app {

struct ClockChoice {
  ClockKind kind = ClockKind::PerMove;
  int mainSeconds = 600;      // absolute, byo-yomi, Canadian, Fischer
  int periods = 5;            // byo-yomi
  int periodSeconds = 30;     // byo-yomi
  int stones = 25;            // Canadian
  int stonesSeconds = 600;    // Canadian: the time for those stones
  int incrementSeconds = 10;  // Fischer
  bool operator==(const ClockChoice&) const = default;
};

// The time control of a game with this choice and `perMoveSeconds` per
// move under the per-move limit.
TimeControl timeControlOf(const ClockChoice& choice, int perMoveSeconds);

}  // namespace korvo::app
