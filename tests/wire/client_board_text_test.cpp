/*
 * Checks the text form of a board, such as [[1,2],[0,1]], in both directions, and the reading of a
 * list of points in the same bracket style. Cells are numbered from 1, column before row, while
 * the text runs row by row. Writing and reading both take the board size N and touch only the N by
 * N corner of the board. Some tests prefill a buffer or board with other values, to show what was
 * written and what was left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/board_text.h"

namespace korvo::wire {
namespace {

// Builds a client board from rows of codes, row 1 first ("12+0" style, one
// character per column; "+" is 0, the empty point of the board drawings).
ClientBoard boardFromRows(const std::vector<std::string>& rows) {
  ClientBoard board{};
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      cellAt(board, static_cast<int>(x + 1), static_cast<int>(y + 1)) =
          static_cast<uint8_t>(rows[y][x] == '+' ? 0 : rows[y][x] - '0');
  return board;
}

// A row has N digits, N - 1 commas and two brackets. N such rows, N - 1 commas between them and
// two outer brackets make 2N(N + 1) + 1, so 13 for 2 and 761 for 19.
TEST(BoardText, LengthFollowsSize) {
  struct Case {
    int n;
    size_t length;
  };
  for (const Case c : {Case{2, 13}, Case{9, 181}, Case{19, 761}}) {
    BoardText text{};
    writeEmptyBoardText(c.n, text);
    EXPECT_EQ(std::string(text.data()).size(), c.length) << "n = " << c.n;
    EXPECT_EQ(boardTextLength(c.n), c.length);
  }
}

TEST(BoardText, EmptyTwoByTwo) {
  BoardText text{};
  // Without the x's a missing NUL would go unnoticed, as text{} is already all zeros.
  text.fill('x');
  writeEmptyBoardText(2, text);
  EXPECT_STREQ(text.data(), "[[0,0],[0,0]]");
}

TEST(BoardText, WritesRowsInOrderAndIgnoresCellsBeyondN) {
  ClientBoard board = boardFromRows({"12+", "+3+", "45+", "999"});
  cellAt(board, 19, 19) = 7;
  BoardText text{};
  writeBoardText(board, 3, text);
  EXPECT_STREQ(text.data(), "[[1,2,0],[0,3,0],[4,5,0]]");
}

TEST(BoardText, ReadsBackWhatWasWrittenOnBothSizes) {
  for (int n : {9, 19}) {
    ClientBoard board{};
    // The values stay within 0 to 5, one digit each, and a swap of x and y shows: 2,1 gets 17 % 6
    // = 5 and 1,2 gets 13 % 6 = 1.
    for (int y = 1; y <= n; ++y)
      for (int x = 1; x <= n; ++x) cellAt(board, x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 6);
    BoardText text{};
    writeBoardText(board, n, text);
    ClientBoard read{};
    readBoardText(std::string_view(text.data()), n, read);
    EXPECT_EQ(read, board) << "n = " << n;
  }
}

TEST(BoardText, ReadingLeavesCellsBeyondNAlone) {
  ClientBoard board{};
  board.fill(9);
  readBoardText("[[1,2],[0,1]]", 2, board);
  EXPECT_EQ(cellAt(board, 1, 1), 1);
  EXPECT_EQ(cellAt(board, 2, 1), 2);
  EXPECT_EQ(cellAt(board, 1, 2), 0);
  EXPECT_EQ(cellAt(board, 2, 2), 1);
  EXPECT_EQ(cellAt(board, 3, 1), 9);
  EXPECT_EQ(cellAt(board, 1, 3), 9);
}

TEST(CaptureList, ReadsUntilItsEndOrAFault) {
  using P = go::Point;
  struct Case {
    const char* name;
    std::string text;
    int n;
    std::vector<go::Point> points;
  };
  // A fault is not reported; the pairs before it are the result. The NUL row passes its length,
  // 14, because a string built from the literal alone would end at the NUL.
  const std::vector<Case> cases = {
      {"empty", "[]", 9, {}},
      {"one point", "[[3,4]]", 9, {P{3, 4}}},
      {"two-digit coordinates", "[[10,19],[11,19]]", 19, {P{10, 19}, P{11, 19}}},
      {"followed by the reply's end", "[[1,2],[2,1]]).\n", 9, {P{1, 2}, P{2, 1}}},
      {"coordinate 0 stops at that pair", "[[1,1],[0,2],[3,3]]", 9, {P{1, 1}}},
      {"Y greater than N stops", "[[1,1],[2,10]]", 9, {P{1, 1}}},
      {"X greater than N stops", "[[20,1]]", 19, {}},
      {"three digits stop", "[[2,2],[100,1]]", 19, {P{2, 2}}},
      {"no digit stops", "[[,1]]", 9, {}},
      {"wrong separator stops", "[[1;1],[2,2]]", 9, {}},
      {"NUL stops", std::string("[[1,1],\0[2,2]]", 14), 9, {P{1, 1}}},
      {"cut short keeps the pairs read", "[[1,1],[2,", 9, {P{1, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(readCaptureList(c.text, c.n), c.points) << c.name;
}

}  // namespace
}  // namespace korvo::wire
