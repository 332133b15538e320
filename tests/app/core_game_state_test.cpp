/*
 * Fills a game history with used records, eight in all, and checks that reset brings it back to
 * three with empty boards, default move fields and no prisoners.
 */
#include <gtest/gtest.h>

#include "client/app/game_state.h"

namespace korvo::app {
namespace {

TEST(GameHistory, ResetKeepsThreeClearedRecordsNumberedFromOne) {
  GameHistory history;
  BoardState played;
  wire::cellAt(played.board, 3, 3) = 2;
  played.moveX = 3;
  played.moveKind = 2;
  played.whiteCaptured = 4;
  played.moveNumber = 7;
  // One of the first three records is dirtied too, so dropping the appended ones would not be
  // enough.
  history[2] = played;
  for (int i = 0; i < 5; ++i) history.append(played);
  ASSERT_EQ(history.size(), 8u);

  history.reset();
  ASSERT_EQ(history.size(), GameHistory::kEmptySize);
  for (size_t i = 0; i < history.size(); ++i) {
    const BoardState& r = history[i];
    EXPECT_EQ(r.board, wire::ClientBoard{}) << i;
    EXPECT_EQ(r.animationBoard, wire::ClientBoard{}) << i;
    EXPECT_EQ(r.moveX, 1) << i;
    EXPECT_EQ(r.moveY, 1) << i;
    EXPECT_EQ(r.moveKind, 1) << "a first pass never follows a pass: " << i;
    EXPECT_EQ(r.movePlayer, 2) << i;
    EXPECT_EQ(r.whiteCaptured + r.blackCaptured, 0) << i;
    // Only the last of the three is numbered, for the first move to come.
    EXPECT_EQ(r.moveNumber, i == 2 ? 1 : 0) << i;
  }
}

}  // namespace
}  // namespace korvo::app
