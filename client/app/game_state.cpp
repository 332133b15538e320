/*
 * Restores a game's record list to two sentinels and a live record, and trims records from its
 * end.
 */
#include "client/app/game_state.h"

#include <cassert>

namespace korvo::app {

GameHistory::GameHistory() : m_records(kEmptySize) { reset(); }

void GameHistory::reset() {
  m_records.resize(kEmptySize);
  for (BoardState& record : m_records) record = BoardState{};
  m_records.back().moveNumber = 1;
}

void GameHistory::dropLast(size_t count) {
  // Dropping down to two records is allowed, but live() is then a sentinel until a record is
  // appended.
  assert(m_records.size() >= count + kFirstMove);
  m_records.resize(m_records.size() - count);
}

}  // namespace korvo::app
