#pragma once
// What the board shows beside its stones, GL-free: a marker on the stone
// just played and a mark on the point where the side to move may not take
// a ko back at once, and the advisor's territory when asked for. The
// first two follow from the records of the history shown, so
// replay, review and undo show them as play did.

#include <array>
#include <cstdint>
#include <optional>

#include "client/app/core/game_state.h"
#include "client/app/core/stone_animation.h"
#include "go/point.h"
#include "wire/board_text.h"

namespace korvo::app {

// The point where the side to move may not play right after `move`, which
// turned `before` into `after`: the recapture that would make `before`
// again. That is when the move put a lone stone that took exactly one
// stone and whose only liberty is the point it took.
std::optional<go::Point> koPoint(const wire::ClientBoard& before, const wire::ClientBoard& after,
                                 const BoardState& move, int n);

// The ko point of the position the board shows, if one is forbidden now.
std::optional<go::Point> shownKoPoint(const ClientState& state, const GameHistory& history);

struct BoardMarks {
  bool lastMove = false;  // a marker on the stone of the last move
  go::Point lastMoveAt;
  bool lastMoveWhite = false;
  bool ko = false;  // a mark on the empty ko point
  go::Point koAt;
  // The advisor's territory (advice_view.h), when it shows.
  bool territory = false;
  std::array<int8_t, wire::kMaxBoardSize * wire::kMaxBoardSize> owners{};
  friend bool operator==(const BoardMarks&, const BoardMarks&) = default;
};

// The marks over a stepped frame: the last move's once its stone rests
// (not on a pass, nor while it falls), the ko point's while it is empty.
BoardMarks boardMarks(const ClientState& state, const GameHistory& history, const StoneFrame& frame);

}  // namespace korvo::app
