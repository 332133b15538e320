/*
 * Converts boards between their animated and settled forms and manages the record list that holds
 * them, with the live record last.
 */
#include "client/app/core/game_state.h"

#include <cassert>

#include "go/point.h"

namespace korvo::app {

wire::ClientBoard boardAfterJudgedMove(const wire::JudgedMove& judged, const wire::MoveFields& move, int n) {
  wire::ClientBoard board = judged.board;
  if (move.kind != kStoneMove) return board;
  // Adding the offset keeps the colour, so settledBoard() can land the stone by subtracting it
  // again.
  if (go::onBoard(go::Point{move.x, move.y}, n))
    wire::cellAt(board, move.x, move.y) =
        static_cast<uint8_t>(wire::cellAt(board, move.x, move.y) + kFallingOffset);
  // White's captures are black stones, and black's are white ones.
  const uint8_t fading = move.player == go::kWhiteCode ? kFadingBlack : kFadingWhite;
  // The server's board already has these points cleared; the fading codes put the stones back for
  // the animation.
  for (const go::Point& p : judged.captures) wire::cellAt(board, p.x, p.y) = fading;
  return board;
}

wire::ClientBoard settledBoard(const wire::ClientBoard& board) {
  wire::ClientBoard out = board;
  for (uint8_t& cell : out) {
    if (cell == kFallingWhite || cell == kFallingBlack)
      cell = static_cast<uint8_t>(cell - kFallingOffset);
    else if (cell == kFadingWhite || cell == kFadingBlack)
      cell = kEmptyCell;
  }
  return out;
}

GameHistory::GameHistory() : m_records(kEmptySize) { reset(); }

void GameHistory::reset() {
  m_records.resize(kEmptySize);
  for (BoardState& record : m_records) record = BoardState{};
  m_records.back().moveNumber = 1;
}

void GameHistory::dropLast(size_t count) {
  // With five records at most three may go. When the live record is among them, live() then means
  // whichever record is last.
  assert(m_records.size() >= count + kFirstMove);
  m_records.resize(m_records.size() - count);
}

}  // namespace korvo::app
