/*
 * Finds which record's move the board shows as the last one and derives two marks from it: one on
 * that move's stone and one on the point a ko forbids. Both public ways to the ko point choose the
 * record first, then compare its board with the one before it. The ko is worked out from the two
 * boards alone, so nothing has to be remembered between moves. Nothing here changes the state, the
 * history or the frame.
 */
#include "client/app/core/board_marks.h"

#include <array>

namespace korvo::app {

namespace {

constexpr std::array<go::Point, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

bool onBoard(int x, int y, int n) { return go::onBoard({x, y}, n); }

bool isStone(uint8_t cell) { return cell == kBlackCell || cell == kWhiteCell; }

// The record whose move the board shows as the last one: the last applied
// move in play, the last landed one in replay, the move that led to the
// position of an opened game.
std::optional<size_t> shownMoveRecord(const ClientState& s, const GameHistory& history) {
  // While a game to review is still loading there is no position to mark, even though the phase
  // counts as showing a game.
  if (!showsGame(s.phase) || s.phase.phase == Phase::ReviewLoading) return std::nullopt;
  size_t r = 0;
  if (s.phase.phase == Phase::Review) {
    r = static_cast<size_t>(s.reviewIndex);
  } else if (s.phase.phase == Phase::Replay) {
    // Index 0 is the start of the replay with nothing landed yet; leaving here also keeps the
    // subtraction below from wrapping.
    if (s.replayIndex < 1) return std::nullopt;
    r = static_cast<size_t>(s.replayIndex) - 1;
  } else {
    // In play the newest record is passed over: with 5 records the move is taken from index 3.
    if (history.size() <= GameHistory::kEmptySize) return std::nullopt;
    r = history.size() - 2;
  }
  // An index outside the moves is refused, so callers can read history[r] without a check of their
  // own.
  if (r < GameHistory::kFirstMove || r >= history.size()) return std::nullopt;
  const BoardState& record = history[r];
  if (record.moveNumber <= 0 || record.moveKind != kStoneMove) return std::nullopt;
  return r;
}

}  // namespace

std::optional<go::Point> koPoint(const wire::ClientBoard& before, const wire::ClientBoard& after,
                                 const BoardState& move, int n) {
  const int x = move.moveX;
  const int y = move.moveY;
  if (move.moveKind != kStoneMove || !onBoard(x, y, n)) return std::nullopt;
  const uint8_t mover = wire::cellAt(after, x, y);
  if (!isStone(mover)) return std::nullopt;
  const uint8_t taken = mover == kBlackCell ? kWhiteCell : kBlackCell;
  std::optional<go::Point> liberty;
  // Neighbours beyond the edge are skipped, so a stone in the corner is judged by two points and
  // one on the side by three.
  for (const go::Point& step : kSteps) {
    const int nx = x + step.x;
    const int ny = y + step.y;
    if (!onBoard(nx, ny, n)) continue;
    const uint8_t cell = wire::cellAt(after, nx, ny);
    if (cell == mover) return std::nullopt;  // not a lone stone
    if (cell == kEmptyCell) {
      if (liberty) return std::nullopt;  // more than one liberty
      liberty = go::Point{nx, ny};
    }
  }
  // The single liberty must have held the other colour before the move; an empty point there means
  // nothing was taken from it, so there is no ko.
  if (!liberty || wire::cellAt(before, liberty->x, liberty->y) != taken) return std::nullopt;
  // The liberty's stone must be the only one the move took.
  for (int cy = 1; cy <= n; ++cy)
    for (int cx = 1; cx <= n; ++cx)
      if (wire::cellAt(before, cx, cy) == taken && wire::cellAt(after, cx, cy) == kEmptyCell &&
          !(go::Point{cx, cy} == *liberty))
        return std::nullopt;
  return liberty;
}

std::optional<go::Point> shownKoPoint(const ClientState& state, const GameHistory& history) {
  const std::optional<size_t> r = shownMoveRecord(state, history);
  if (!r) return std::nullopt;
  return koPoint(history[*r - 1].board, history[*r].board, history[*r], state.boardSize);
}

BoardMarks boardMarks(const ClientState& state, const GameHistory& history, const StoneFrame& frame) {
  BoardMarks marks;
  const std::optional<size_t> r = shownMoveRecord(state, history);
  const int n = frame.boardSize;
  // A frame of another board size gets no marks, since its points would not match the record's.
  if (!r || n != state.boardSize) return marks;
  const BoardState& record = history[*r];
  if (onBoard(record.moveX, record.moveY, n)) {
    const StoneDraw& stone = frame.at(record.moveX, record.moveY);
    if (stone.look == StoneLook::Resting) {
      marks.lastMove = true;
      marks.lastMoveAt = {record.moveX, record.moveY};
      marks.lastMoveWhite = stone.white;
    }
  }
  const std::optional<go::Point> ko = koPoint(history[*r - 1].board, record.board, record, n);
  // A stone still drawn on the point, such as the taken one before it has gone, holds the mark
  // back.
  if (ko && frame.at(ko->x, ko->y).look == StoneLook::None) {
    marks.ko = true;
    marks.koAt = *ko;
  }
  return marks;
}

}  // namespace korvo::app
