// The marks over the board (the last move's marker, the ko point), why a
// stone was refused and where the preview may show, and the coordinates
// along the edges with the start camera that shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "client/app/core/board_coordinates.h"
#include "client/app/core/board_marks.h"
#include "client/app/core/move_refusal.h"
#include "client/render/board_geometry.h"

namespace korvo::app {
namespace {

using BoardPoint = go::Point;

// A board from rows of X (black), O (white) and . (empty), the top row first.
wire::ClientBoard boardOf(const std::vector<std::string>& rows) {
  // Points the rows leave out stay as the value-initialised board has them, so a case spells out
  // just the corner it needs. The first character of the first row lands on (1, 1).
  wire::ClientBoard board{};
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      wire::cellAt(board, static_cast<int>(x) + 1, static_cast<int>(y) + 1) = rows[y][x] == 'X' ? kBlackCell
                                                                              : rows[y][x] == 'O'
                                                                                  ? kWhiteCell
                                                                                  : kEmptyCell;
  return board;
}

// No player is set, so cases of black and of white differ in their boards alone. The number is 1
// because a record numbered 0 stands for a position without a move.
BoardState stoneAt(int x, int y) {
  BoardState move;
  move.moveX = x;
  move.moveY = y;
  move.moveKind = kStoneMove;
  move.moveNumber = 1;
  return move;
}

// Each case without a ko breaks a condition of the first one, where black at (3, 2) takes one
// stone and has white at (3, 1), (4, 2) and (3, 3), leaving (2, 2) as its single liberty. In the
// snapback the lone stone at (4, 2) also has one liberty, (3, 2), but two stones went. With (4, 2)
// empty the taker has two liberties, so white could take back nothing at once.
TEST(KoPoint, OnlyALoneStoneThatTookOneStoneAndHasThatPointForItsLibertyMakesAKo) {
  struct Case {
    const char* name;
    std::vector<std::string> before, after;
    BoardState move;
    std::optional<BoardPoint> ko;
  };
  const std::vector<Case> cases = {
      {"black takes at the ko",
       {".XO..", "XO.O.", ".XO.."},
       {".XO..", "X.XO.", ".XO.."},
       stoneAt(3, 2),
       BoardPoint{2, 2}},
      {"on the edge",
       {"XO.O.", ".XO..", "....."},
       {"X.XO.", ".XO..", "....."},
       stoneAt(3, 1),
       BoardPoint{2, 1}},
      {"white takes as well",
       {".OX..", "OX.X.", ".OX.."},
       {".OX..", "O.OX.", ".OX.."},
       stoneAt(3, 2),
       BoardPoint{2, 2}},
      {"two stones taken: a snapback, not a ko",
       {".XXO.", "XOO.O", ".XXO."},
       {".XXO.", "X..XO", ".XXO."},
       stoneAt(4, 2),
       std::nullopt},
      {"the taking stone joins a friend",
       {".XO..", "XO.OX", ".XOX."},
       {".XO..", "X.XOX", ".XXX."},
       stoneAt(3, 2),
       std::nullopt},
      {"the taking stone keeps a second liberty",
       {".XO..", "XO...", ".XO.."},
       {".XO..", "X.X..", ".XO.."},
       stoneAt(3, 2),
       std::nullopt},
      {"nothing taken",
       {".....", "..O..", "....."},
       {".....", ".XO..", "....."},
       stoneAt(2, 2),
       std::nullopt},
  };
  // The rows cover 5 x 3 points of a board of size 9; the size tells koPoint where the edge is,
  // which the stone at (3, 1) relies on for having three neighbours instead of four.
  for (const Case& c : cases)
    EXPECT_EQ(koPoint(boardOf(c.before), boardOf(c.after), c.move, 9), c.ko) << c.name;

  // These are the boards and coordinates that gave a ko in the first case, so the kind of move
  // alone must rule it out.
  BoardState pass = stoneAt(3, 2);
  pass.moveKind = kPassMove;
  EXPECT_EQ(koPoint(boardOf(cases[0].before), boardOf(cases[0].after), pass, 9), std::nullopt) << "a pass";
}

// A 9 x 9 game of two moves in the client's records: a white stone, then
// black's ko capture; the live record last.
struct MarksFixture : ::testing::Test {
  ClientState state;
  GameHistory history;
  StoneFrame frame;

  void SetUp() override {
    state.boardSize = 9;
    state.phase = {Phase::Playing, Waiting::Human};
    frame.boardSize = 9;
    // This record overwrites the live one and becomes the first move, at kFirstMove, once the next
    // record is appended behind it.
    BoardState first = stoneAt(2, 2);
    first.board = boardOf({".XO..", "XO.O.", ".XO.."});
    history.live() = first;
    BoardState second = stoneAt(3, 2);
    second.board = boardOf({".XO..", "X.XO.", ".XO.."});
    second.moveNumber = 2;
    history.append(second);
    // The live record repeats the last move's board and point under the next number. The last move
    // played is therefore at size() - 2, not at the end, and the tests below index by that.
    BoardState live = second;
    live.moveNumber = 3;
    history.append(live);
    // The frame holds what is drawn, apart from the records. Without a resting stone here the last
    // move would count as not yet landed.
    rest(3, 2, false);
  }
  void rest(int x, int y, bool white) {
    // Rows are kMaxBoardSize apart whatever the size of the game, so (3, 2) is at 1 *
    // kMaxBoardSize + 2. Other points keep their look, so a test that moves to another position
    // must clear them itself.
    StoneDraw& stone =
        frame.points[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
    stone.look = StoneLook::Resting;
    stone.white = white;
  }
};

// The marks need both sources: the records say where the last move and the ko are, the frame says
// whether the stone has landed and the taken one is gone. shownKoPoint gets no frame, so it gives
// the ko from the records alone.
TEST_F(MarksFixture, TheLastStoneIsMarkedOnceItRestsAndTheKoPointWhileItIsEmpty) {
  const BoardMarks marks = boardMarks(state, history, frame);
  EXPECT_TRUE(marks.lastMove);
  EXPECT_EQ(marks.lastMoveAt, (BoardPoint{3, 2}));
  EXPECT_FALSE(marks.lastMoveWhite);
  EXPECT_TRUE(marks.ko);
  EXPECT_EQ(marks.koAt, (BoardPoint{2, 2}));
  EXPECT_EQ(shownKoPoint(state, history), (BoardPoint{2, 2}));

  // While it falls, and while the taken stone fades, neither shows.
  StoneDraw& stone = frame.points[static_cast<size_t>(1) * wire::kMaxBoardSize + 2];
  stone.look = StoneLook::Falling;
  frame.points[static_cast<size_t>(1) * wire::kMaxBoardSize + 1].look = StoneLook::Fading;
  const BoardMarks falling = boardMarks(state, history, frame);
  EXPECT_FALSE(falling.lastMove);
  EXPECT_FALSE(falling.ko);
}

TEST_F(MarksFixture, APassTheStartOfAGameAndTheTitleMenuShowNoMarks) {
  // Only the last played record becomes a pass; the live record still says stone, so the marks
  // must come from the record before it.
  history[history.size() - 2].moveKind = kPassMove;
  EXPECT_EQ(boardMarks(state, history, frame), BoardMarks{}) << "after a pass";
  EXPECT_EQ(shownKoPoint(state, history), std::nullopt) << "a pass lifts the ko";

  history.reset();
  EXPECT_EQ(boardMarks(state, history, frame), BoardMarks{}) << "no move yet";
  // SetUp appends to the history it finds, so it can refill the records only because reset came
  // first; otherwise the indexes would shift. It also sets the phase, which is why the phase is
  // cleared after it.
  SetUp();
  state.phase = {};
  EXPECT_EQ(boardMarks(state, history, frame), BoardMarks{}) << "no game";
}

TEST_F(MarksFixture, ReplayMarksTheLastLandedMoveAndReviewTheMoveThatLedToThePosition) {
  state.phase = {Phase::Replay, Waiting::Nothing};
  // The replay index names the move still falling, so the marker belongs on the move before it,
  // white's at (2, 2). Black's (3, 2) still rests in the frame from SetUp, which shows that the
  // index decides and not the stones drawn.
  state.replayIndex = static_cast<int>(GameHistory::kFirstMove) + 1;  // the second move falls
  rest(2, 2, true);
  BoardMarks marks = boardMarks(state, history, frame);
  EXPECT_TRUE(marks.lastMove);
  EXPECT_EQ(marks.lastMoveAt, (BoardPoint{2, 2}));
  EXPECT_TRUE(marks.lastMoveWhite);

  // The replay step left a stone resting on (2, 2); the ko mark needs that point to be drawn
  // empty.
  frame.points[static_cast<size_t>(1) * wire::kMaxBoardSize + 1].look = StoneLook::None;
  state.phase = {Phase::Review, Waiting::Nothing};
  // In review the same index names the position shown, so its own move is marked: (3, 2), where
  // the replay marked (2, 2).
  state.reviewIndex = static_cast<int>(GameHistory::kFirstMove) + 1;
  marks = boardMarks(state, history, frame);
  EXPECT_EQ(marks.lastMoveAt, (BoardPoint{3, 2}));
  EXPECT_TRUE(marks.ko);
  // An opened game's start position has no move: its record's fields are
  // cleared, not a stone at (1, 1).
  history[GameHistory::kFirstMove].moveNumber = 0;
  rest(1, 1, false);
  state.reviewIndex = static_cast<int>(GameHistory::kFirstMove);
  EXPECT_FALSE(boardMarks(state, history, frame).lastMove);
}

// The server sends the same text for a ko and for a suicide, so the client tells them apart by
// whether the refused point is the ko point it worked out itself. The third case has the point and
// text of the first but no known ko, and so reads as a suicide.
TEST(MoveRefusal, TheServersRefusalIsAKoOnTheKoPointASuicideElsewhereAndAnythingElseIsRefused) {
  const BoardPoint ko{2, 2};
  struct Case {
    std::string received;
    BoardPoint at;
    std::optional<BoardPoint> ko;
    MoveRefusal why;
  };
  const std::vector<Case> cases = {
      {"servidor_jogada_valida_erro.\n", {2, 2}, ko, MoveRefusal::Ko},
      {"servidor_jogada_valida_erro.\n", {1, 1}, ko, MoveRefusal::Suicide},
      {"servidor_jogada_valida_erro.\n", {2, 2}, std::nullopt, MoveRefusal::Suicide},
      {"invalido.\n", {2, 2}, ko, MoveRefusal::Refused},
      {"", {1, 1}, std::nullopt, MoveRefusal::Refused},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOf(c.received, c.at, c.ko), c.why) << c.received;
  for (const MoveRefusal why :
       {MoveRefusal::Occupied, MoveRefusal::Suicide, MoveRefusal::Ko, MoveRefusal::Refused})
    EXPECT_NE(refusalLine(why), nullptr);
  // None has no line, so a caller must check for null before asking for a language.
  EXPECT_EQ(refusalLine(MoveRefusal::None), nullptr);
  EXPECT_NE(refusalLine(MoveRefusal::Ko)->in(Language::Portuguese).size(), 0u);
}

TEST(MoveRefusal, ThePreviewShunsStonesTheKoPointAndPointsRefusedOnThisPosition) {
  const wire::ClientBoard board = boardOf({".X.", "...", "..."});
  RefusedMoves refused;
  EXPECT_TRUE(previewShows(board, {1, 1}, std::nullopt, refused));
  EXPECT_FALSE(previewShows(board, {2, 1}, std::nullopt, refused)) << "a stone";
  EXPECT_FALSE(previewShows(board, {1, 1}, BoardPoint{1, 1}, refused)) << "the ko point";

  refused.refuse({3, 3});
  EXPECT_FALSE(previewShows(board, {3, 3}, std::nullopt, refused)) << "refused on this position";
  refused.refuse({3, 3});
  EXPECT_FALSE(previewShows(board, {3, 3}, std::nullopt, refused)) << "refused twice, still refused";
  // Refusals hold for one position only: once stones change, a point that was suicide or ko may be
  // legal, so the list has to be emptied with each new position.
  refused.newPosition();
  EXPECT_TRUE(previewShows(board, {3, 3}, std::nullopt, refused)) << "another position";
}

std::string textOf(const Label& label) {
  std::string text;
  for (size_t i = 0; i < label.size(); ++i) {
    // A label holds indexes into the glyph table, not characters, so each one is looked up first.
    // The narrowing to char suits the plain letters and digits of the edge labels.
    const char32_t sign = render::kOrangeCells[label[i]];
    text += static_cast<char>(sign);
  }
  return text;
}

TEST(EdgeLabels, ColumnsSkipIUnderTheBoardAndRowsCountFromTheBottomOnItsLeft) {
  struct Case {
    int n;
    const char* columns;
    const char* bottomRow;  // the row label at Y = n
    const char* topRow;     // at Y = 1
  };
  for (const Case& c : {Case{9, "ABCDEFGHJ", "1", "9"}, Case{19, "ABCDEFGHJKLMNOPQRST", "1", "19"}}) {
    const std::vector<EdgeLabel> labels = edgeLabels(c.n);
    ASSERT_EQ(labels.size(), static_cast<size_t>(2 * c.n));
    std::string columns;
    for (const EdgeLabel& l : labels) {
      if (l.x == 0) continue;
      EXPECT_EQ(l.y, c.n + 1) << "under the bottom row";
      columns += textOf(l.text);
    }
    EXPECT_EQ(columns, c.columns);
    for (const EdgeLabel& l : labels) {
      if (l.x != 0) continue;
      if (l.y == c.n) {
        EXPECT_EQ(textOf(l.text), c.bottomRow);
      } else if (l.y == 1) {
        EXPECT_EQ(textOf(l.text), c.topRow);
      }
    }
  }
}

TEST(EdgeLabels, ALabelIsCentredOnItsPointAndKeptInsideTheWindow) {
  // The last number is the advance from one glyph to the next, so two glyphs span (25 + 32) * 0.5
  // = 28.5 pixels. Centred on (400, 300), the pen is at 400 - 14.25 = 385.75 and 300 - 8 = 292.
  // One glyph is 16 pixels wide and high, so the furthest pen position in an 800 x 600 window is
  // (784, 584).
  const GlyphBox glyph{32, 32, 25};
  struct Case {
    float x, y;
    size_t glyphs;
    LabelPen pen;
  };
  // Two glyphs at half size: 28.5 x 16 pixels.
  const std::vector<Case> cases = {
      {400, 300, 2, {385.75f, 292}},  // centred
      {400, -30, 2, {385.75f, 0}},    // below the window: at its bottom
      {-5, 300, 2, {0, 292}},         // left of it
      {799, 599, 1, {784, 584}},      // past the top right corner
  };
  for (const Case& c : cases) {
    const LabelPen pen = labelPen(c.x, c.y, c.glyphs, glyph, 0.5f, 800, 600);
    EXPECT_FLOAT_EQ(pen.x, c.pen.x) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(pen.y, c.pen.y) << c.x << "," << c.y;
  }
}

TEST(EdgeLabels, TheStartCameraShowsEveryStoneOfNineByNineWholeAndKeepsNineteenAsItWas) {
  EXPECT_FLOAT_EQ(boardViewHeight(19), 2.5f);
  // Looking straight down with a field 45 degrees high: how far from the
  // centre the window's top and bottom edges lie at a height.
  const auto reach = [](int n, float height) {
    // Half of the 45 degree field lies on each side of the axis, hence the tangent of 22.5
    // degrees. The reach shrinks as the height grows, so the top of a stone is the strictest place
    // to measure.
    return (boardViewHeight(n) - height) * static_cast<float>(std::tan(M_PI / 8));
  };
  // Nine lines leave eight gaps across the grid's width.
  const float spacing = render::kGridWidth / 8;
  // A 9 x 9 stone is about a spacing across and rises above the board.
  const float stoneTop = render::kBoardHeight + 0.1f;
  // An outermost stone is centred half a grid from the middle and extends half a spacing further,
  // 9/16 of the grid's width in all.
  EXPECT_GT(reach(9, stoneTop), render::kGridWidth / 2 + spacing / 2);
}

}  // namespace
}  // namespace korvo::app
