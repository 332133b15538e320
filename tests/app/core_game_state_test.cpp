/*
 * Checks the client's record of a game and the board it draws after a move, with no server or
 * window in play. The first test fills a history with played records and resets it. The second
 * builds judged moves by hand, turns each into a board of falling and fading stones, and settles
 * that board again to compare it with the one in the reply.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/app/core/game_state.h"

namespace korvo::app {
namespace {

// A new history already holds three records, so five appends give 3 + 5 = 8. Overwriting record 2
// as well means reset has both changed contents and extra length to undo.
TEST(GameHistory, ResetKeepsThreeClearedRecordsNumberedFromOne) {
  GameHistory history;
  BoardState played;
  wire::cellAt(played.board, 3, 3) = 2;
  played.moveX = 3;
  played.moveKind = 2;
  played.whiteCaptured = 4;
  played.moveNumber = 7;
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
    EXPECT_EQ(r.moveNumber, i == 2 ? 1 : 0) << i;
  }
}

// The reply is taken as the server gives it: the client checks no rule.
TEST(JudgedMoveBoard, StoneFallsCapturesFadeAndSettle) {
  struct Case {
    const char* name;
    wire::MoveFields move;
    std::vector<go::Point> captures;
    uint8_t atMove, atCapture;
  };
  const Case cases[] = {
      {"black takes white", {2, 1, kStoneMove, 2}, {{1, 1}, {1, 2}}, kFallingBlack, kFadingWhite},
      {"white takes black", {2, 1, kStoneMove, 1}, {{1, 1}, {1, 2}}, kFallingWhite, kFadingBlack},
      {"a pass shows the board as it is", {2, 1, kPassMove, 1}, {}, kEmptyCell, kEmptyCell},
  };
  for (const Case& c : cases) {
    wire::JudgedMove judged;
    // The reply's board already holds the played stone and has the captured points empty; falling
    // and fading cells appear only in the shown board.
    if (c.move.kind == kStoneMove) wire::cellAt(judged.board, 2, 1) = static_cast<uint8_t>(c.move.player);
    wire::cellAt(judged.board, 3, 3) = kWhiteCell;
    judged.captures = c.captures;
    const wire::ClientBoard shown = boardAfterJudgedMove(judged, c.move, 3);
    EXPECT_EQ(wire::cellAt(shown, 2, 1), c.atMove) << c.name;
    EXPECT_EQ(wire::cellAt(shown, 1, 1), c.atCapture) << c.name;
    EXPECT_EQ(wire::cellAt(shown, 1, 2), c.atCapture) << c.name;
    EXPECT_EQ(wire::cellAt(shown, 3, 3), kWhiteCell) << c.name;
    EXPECT_EQ(settledBoard(shown), judged.board) << c.name << ": landed and taken away";
  }
  // A stone off the board falls nowhere.
  wire::JudgedMove judged;
  // Column 4 lies past the board size of 3, so the reply's empty board comes back unchanged.
  EXPECT_EQ(boardAfterJudgedMove(judged, {4, 1, kStoneMove, 2}, 3), wire::ClientBoard{});
}

}  // namespace
}  // namespace korvo::app
