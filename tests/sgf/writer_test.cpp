// The writer: the exact text of a counted game, and records that read back
// unchanged.

#include <gtest/gtest.h>

#include <string>

#include "sgf/reader.h"
#include "sgf/writer.h"

namespace korvo::sgf {
namespace {

// Several tests share this record and its fields appear in their expected strings, so a change
// here changes those too. A nullopt point is a pass.
GameRecord countedGame() {
  GameRecord r;
  r.size = 9;
  r.komi = 6.5;
  r.application = "Korvo:1.0";
  r.date = "2026-12-18";
  r.blackPlayer = "Humano";
  r.whitePlayer = "Korvo nível 3";
  r.rules = "Japanese";
  r.result = "B+3.5";
  r.steps = {Move{Colour::Black, Point{5, 5}, {}}, Move{Colour::White, Point{3, 3}, {}},
             Move{Colour::Black, std::nullopt, {}}, Move{Colour::White, std::nullopt, {}}};
  r.blackTerritory = {{8, 9}, {9, 9}};
  r.whiteTerritory = {{1, 1}};
  return r;
}

TEST(SgfWriter, WritesACountedGame) {
  // The root takes one line and each further node a new one. There is no HA, as the handicap is 0,
  // and the territory goes into the last node, after the second pass. Points are written column
  // first: 8,9 is "hi".
  EXPECT_EQ(writeGame(countedGame()),
            "(;FF[4]GM[1]CA[UTF-8]AP[Korvo:1.0]SZ[9]KM[6.5]DT[2026-12-18]PB[Humano]PW[Korvo nível 3]"
            "RU[Japanese]RE[B+3.5]\n"
            ";B[ee]\n;W[cc]\n;B[]\n;W[]TB[hi][ii]TW[aa])\n");
}

TEST(SgfWriter, VariationsGoBesideTheirMovesAfterTheMainLine) {
  GameRecord r = countedGame();
  // Two moves with a variation each: the later one's branch sits inside
  // the earlier one's.
  std::get<Move>(r.steps[1]).variation = {Move{Colour::White, Point{7, 7}, {}},
                                          Move{Colour::Black, std::nullopt, {}}};
  std::get<Move>(r.steps[3]).variation = {Move{Colour::White, Point{1, 2}, {}}};
  // A branch replaces the move it hangs on: W[gg] stands beside W[cc], both after B[ee]. The main
  // line's tree must come first of the two, because the reader follows the first variation;
  // otherwise the read-back below would return the branch.
  const std::string text = writeGame(r);
  EXPECT_EQ(text,
            "(;FF[4]GM[1]CA[UTF-8]AP[Korvo:1.0]SZ[9]KM[6.5]DT[2026-12-18]PB[Humano]PW[Korvo nível 3]"
            "RU[Japanese]RE[B+3.5]\n"
            ";B[ee]\n(;W[cc]\n;B[]\n(;W[]TB[hi][ii]TW[aa])\n(;W[ab]))\n(;W[gg];B[]))\n");
  // The main line reads back as it was; the variations are the writer's alone.
  const ReadResult read = readGame(text);
  ASSERT_TRUE(read.ok()) << read.error.message();
  EXPECT_EQ(*read.record, countedGame());
}

TEST(SgfWriter, PassIsNeverWrittenAsTt) {
  // Komi, names, result and handicap are left unset, and the root then holds only FF, GM, CA and
  // SZ, with no empty values.
  GameRecord r;
  r.steps = {Move{Colour::Black, std::nullopt, {}}, Move{Colour::White, Point{20, 20}, {}}};
  r.size = 21;
  // On 21x21 "tt" is a point, and a pass stays empty.
  EXPECT_EQ(writeGame(r), "(;FF[4]GM[1]CA[UTF-8]SZ[21]\n;B[]\n;W[tt])\n");
}

TEST(SgfWriter, RecordsReadBackUnchanged) {
  GameRecord handicap;
  handicap.size = 19;
  handicap.komi = 0.5;
  handicap.handicap = 2;
  handicap.blackPlayer = "a]b\\c:d";  // escapes
  handicap.result = "W+R";
  // This is raw text, backslash and line break included, and must go out untouched, while
  // blackPlayer above is plain text that the writer has to escape. Escaping this one as well would
  // double the backslash.
  handicap.rootExtra = {{"GC", {"kept \\] as \nwritten"}}};
  // Inside a TEST body plain Setup would find a member function of that name in testing::Test,
  // hence the namespace.
  handicap.steps = {sgf::Setup{.black = {{4, 4}, {16, 16}}, .white = {{10, 10}}, .toPlay = Colour::White},
                    Move{Colour::White, Point{17, 3}, {{"C", {"hi"}}, {"MN", {"7"}}}},
                    Move{Colour::Black, Point{52, 1}, {}}};
  // Replaces the 19 above: column 52, written Z, needs a board of 52.
  handicap.size = 52;
  // Setup between moves, with properties of its own, and a last node that
  // takes dead stones off.
  GameRecord edited;
  edited.size = 9;
  edited.steps = {sgf::Setup{.white = {{1, 1}}, .extra = {{"C", {"a setup of its own"}}}},
                  Move{Colour::Black, Point{5, 5}, {}},
                  sgf::Setup{.black = {{2, 2}}, .empty = {{1, 1}}, .toPlay = Colour::Black},
                  Move{Colour::Black, Point{3, 3}, {}}, sgf::Setup{.empty = {{3, 3}, {5, 5}}}};
  GameRecord empty;
  empty.komi = -3;
  // For the comparison to hold, a record's setup points must be listed row by row, as the reader
  // gives them, and no move may have a variation, as the reader passes over those.
  for (const GameRecord& r : {countedGame(), handicap, edited, empty, GameRecord{}}) {
    const std::string text = writeGame(r);
    const ReadResult back = readGame(text);
    ASSERT_TRUE(back.ok()) << text << "\n" << back.error.message();
    EXPECT_EQ(*back.record, r) << text;
  }
}

TEST(SgfWriter, WritesSetupStepsInTheirNodes) {
  GameRecord r;
  r.size = 9;
  r.handicap = 2;
  // The first setup goes into the root node beside HA, the later one into a node of its own. HA is
  // only the number; the stones come from the AB list.
  r.steps = {sgf::Setup{.black = {{3, 3}, {7, 7}}}, Move{Colour::White, Point{5, 5}, {}},
             sgf::Setup{.empty = {{3, 3}}, .toPlay = Colour::White}};
  EXPECT_EQ(writeGame(r), "(;FF[4]GM[1]CA[UTF-8]SZ[9]HA[2]AB[cc][gg]\n;W[ee]\n;AE[cc]PL[W])\n");
}

// The side to move: HA and PL kept, a PL written only when the moves do not
// already give the colour.
TEST(SgfWriter, SideToMoveSurvivesARoundTrip) {
  struct Case {
    const char* name;
    int handicap;
    std::vector<Step> steps;
    Colour next;
    bool needsPl;
  };
  // Without a PL, Black starts on an empty board, White starts after handicap stones, and after a
  // move the other colour plays.
  const Case cases[] = {
      {"empty board", 0, {}, Colour::Black, false},
      {"empty board, white first", 0, {}, Colour::White, true},
      {"handicap gives white", 2, {sgf::Setup{.black = {{3, 3}, {7, 7}}}}, Colour::White, false},
      {"handicap, black again", 2, {sgf::Setup{.black = {{3, 3}, {7, 7}}}}, Colour::Black, true},
      {"after a move", 0, {Move{Colour::Black, Point{5, 5}, {}}}, Colour::White, false},
      {"same colour again", 0, {Move{Colour::Black, Point{5, 5}, {}}}, Colour::Black, true},
  };
  for (const Case& c : cases) {
    GameRecord r;
    r.size = 9;
    r.handicap = c.handicap;
    r.steps = c.steps;
    // Comes after steps is assigned: a PL is kept as toPlay in a setup step, and assigning steps
    // later would overwrite it.
    r.setNextColour(c.next);
    const std::string text = writeGame(r);
    EXPECT_EQ(text.find("PL[") != std::string::npos, c.needsPl) << c.name << ": " << text;
    const ReadResult back = readGame(text);
    ASSERT_TRUE(back.ok()) << c.name;
    EXPECT_EQ(back.record->nextColour(), c.next) << c.name;
    EXPECT_EQ(back.record->handicap, c.handicap) << c.name;
    EXPECT_EQ(*back.record, r) << c.name;
  }
}

TEST(SgfRecord, KeepMovesLeavesThePositionAfterThem) {
  GameRecord r;
  r.steps = {sgf::Setup{.black = {{1, 1}}}, Move{Colour::Black, Point{2, 2}, {}},
             sgf::Setup{.toPlay = Colour::Black}, Move{Colour::Black, Point{3, 3}, {}},
             sgf::Setup{.empty = {{3, 3}}}};
  EXPECT_EQ(r.colourAfter(0), Colour::Black);
  EXPECT_EQ(r.colourAfter(1), Colour::Black) << "PL after the first move";
  EXPECT_EQ(r.nextColour(), Colour::White);
  // The count is of moves, not steps: keeping one move leaves the root's setup, the move at 2,2
  // and the PL that follows it, three steps in all.
  r.keepMoves(1);
  EXPECT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.moveCount(), 1u);
  r.keepMoves(0);
  EXPECT_EQ(r.steps.size(), 1u) << "the root's setup stays";
}

}  // namespace
}  // namespace korvo::sgf
