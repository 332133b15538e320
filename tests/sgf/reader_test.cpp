// The reader against hand-written files: every accepted form gives the
// record expected, every refusal its reason and place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sgf/reader.h"
#include "sgf/writer.h"

namespace korvo::sgf {
namespace {

using M = std::vector<std::string>;

// An empty list gives no text and any other ends in "; ", so mainLine can join the three lists
// with plain +. For "AB" with 1,1 and 2,1 the result is "AB 1,1 2,1; ", which is why expected
// setup strings end in a space.
std::string pointsText(const char* id, const std::vector<Point>& points) {
  if (points.empty()) return "";
  std::string s = id;
  for (const Point& p : points) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  return s + "; ";
}

// The main line as text: "B 5,5" / "W -" (pass) per move, "AB 1,1 2,1; AE
// 3,3; PL W; " per setup step.
M mainLine(const GameRecord& r) {
  M out;
  for (const Step& step : r.steps) {
    if (const Move* m = std::get_if<Move>(&step)) {
      std::string s = m->colour == Colour::Black ? "B " : "W ";
      s += m->point ? std::to_string(m->point->x) + "," + std::to_string(m->point->y) : "-";
      out.push_back(s);
      continue;
    }
    const Setup& u = std::get<Setup>(step);
    // The lists come out in this order whatever their order in the file, so the text can't show
    // which was written first.
    std::string s = pointsText("AB", u.black) + pointsText("AW", u.white) + pointsText("AE", u.empty);
    if (u.toPlay) s += u.toPlay == Colour::Black ? "PL B; " : "PL W; ";
    out.push_back(s);
  }
  return out;
}

struct Accepted {
  const char* name;
  const char* text;
  int size;
  M moves;
};

// Points may come before SZ in the root: in AB[Az]SZ[52] column 27 is judged against 52, not
// against the 19 taken when SZ is missing. A list's points come out row by row, not in file order,
// so [bb][aa][aa:bb][bb] gives 1,1 2,1 1,2 2,2.
TEST(SgfReader, ReadsEveryAcceptedForm) {
  // Letters count from a = 1 to z = 26 and on from A = 27, column first, so "Az" is 27,26. On 9
  // and 19 "tt" is a pass, on 21 it is the point 20,20. One node can give several steps: AB, B, AW
  // make setup, move, setup. A root fact named twice keeps its first value, so SZ[9] followed by
  // SZ[19] stays 9.
  const Accepted cases[] = {
      {"four", "(;FF[4]GM[1]SZ[9];B[ee];W[cc])", 9, {"B 5,5", "W 3,3"}},
      {"missing size is 19", "(;FF[4];B[ss])", 19, {"B 19,19"}},
      {"no FF at all", "(;SZ[9];B[aa])", 9, {"B 1,1"}},
      {"empty pass", "(;SZ[9];B[];W[])", 9, {"B -", "W -"}},
      {"tt pass on 19", "(;FF[3]SZ[19];B[tt];W[tt])", 19, {"B -", "W -"}},
      {"tt pass on 9", "(;SZ[9];W[tt])", 9, {"W -"}},
      {"tt a point past 19", "(;SZ[21];B[tt])", 21, {"B 20,20"}},
      {"capital letters past z", "(;SZ[52];B[Az])", 52, {"B 27,26"}},
      {"old long names", "(;FileFormat[3]GaMe[1]SiZe[9];Black[ee];White[dc])", 9, {"B 5,5", "W 4,3"}},
      {"first variation is the main line",
       "(;SZ[9];B[ee](;W[cc](;B[gg])(;B[aa]))(;W[gc];B[cg]))",
       9,
       {"B 5,5", "W 3,3", "B 7,7"}},
      {"line breaks between values and tokens",
       "(\r\n;\nSZ\r[9]\n\r;B\n[ee]\n;\tW [cc]\n)",
       9,
       {"B 5,5", "W 3,3"}},
      {"junk before the game", "Some header text (not a game)\n(;SZ[9];B[ee])", 9, {"B 5,5"}},
      {"second game ignored", "(;SZ[9];B[ee])(;SZ[19];B[aa];W[bb])", 9, {"B 5,5"}},
      {"unknown properties skipped", "(;SZ[9]XX[a]YY[b][c];B[ee]C[nice]XZ[1];W[cc])", 9, {"B 5,5", "W 3,3"}},
      {"setup and move in one node", "(;SZ[9]AB[aa];AW[bb]B[cc])", 9, {"AB 1,1; ", "AW 2,2; ", "B 3,3"}},
      {"no moves", "(;SZ[9]AB[aa][bb])", 9, {"AB 1,1 2,2; "}},
      {"points set up in order, each once",
       "(;SZ[9]AB[bb][aa][aa:bb][bb]AW[cc:cd];B[ee])",
       9,
       {"AB 1,1 2,1 1,2 2,2; AW 3,3 3,4; ", "B 5,5"}},
      {"setup in later nodes",
       "(;SZ[9];B[ee];AB[aa]AW[bb];W[cc])",
       9,
       {"B 5,5", "AB 1,1; AW 2,2; ", "W 3,3"}},
      {"PL inside a move node, in the file's order",
       "(;SZ[9];B[ee]PL[B];PL[W]W[cc])",
       9,
       {"B 5,5", "PL B; ", "PL W; ", "W 3,3"}},
      {"AE in a last node", "(;SZ[9];B[ee];W[cc];AE[ee][cc])", 9, {"B 5,5", "W 3,3", "AE 3,3 5,5; "}},
      {"two moves in one node", "(;SZ[19];B[tt]W[tt];B[aa]W[bb])", 19, {"B -", "W -", "B 1,1", "W 2,2"}},
      {"setup, move and setup in one node",
       "(;SZ[9];AB[aa]B[bb]AW[aa])",
       9,
       {"AB 1,1; ", "B 2,2", "AW 1,1; "}},
      {"a bad PL is no setup", "(;SZ[9];B[ee]PL[x])", 9, {"B 5,5"}},
      {"points before SZ in the root", "(;AB[Az]SZ[52])", 52, {"AB 27,26; "}},
      {"a root fact named twice counts once", "(;SZ[9]AB[ii]SZ[19];B[aa])", 9, {"AB 9,9; ", "B 1,1"}},
      {"move in the root node", "(;SZ[9]B[ee];W[dd])", 9, {"B 5,5", "W 4,4"}},
      {"same colour twice", "(;SZ[9];B[ee];B[dd])", 9, {"B 5,5", "B 4,4"}},
      {"space around a point", "(;SZ[9];B[ ee ];W[ ])", 9, {"B 5,5", "W -"}},
      {"comment nodes without moves", "(;SZ[9];C[a];B[ee];C[b])", 9, {"B 5,5"}},
  };
  for (const Accepted& c : cases) {
    const ReadResult r = readGame(c.text);
    // ASSERT leaves the whole test at the first refused file, as the checks below dereference a
    // record that may not be there.
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.message();
    // A file can be read and still carry a warning, as one cut short after a whole node does, so
    // ok() alone doesn't prove a plain acceptance.
    EXPECT_FALSE(r.warning) << c.name;
    EXPECT_EQ(r.record->size, c.size) << c.name;
    EXPECT_EQ(mainLine(*r.record), c.moves) << c.name;
  }
}

TEST(SgfReader, ReadsRootFactsAndText) {
  const ReadResult r = readGame(
      "(;FF[4]GM[1]SZ[19]CA[UTF-8]AP[Other:1.2]KM[6.5]HA[2]DT[2024-03-09]RU[Japanese]\n"
      "PB[Jo\\]\\\\e]PW[Ana\nMaria]RE[W+R]AB[dd][pp]PL[W]GN[one]\n"
      ";W[qd]C[line one\nline \\\ntwo])");
  ASSERT_TRUE(r.ok()) << r.error.message();
  const GameRecord& g = *r.record;
  EXPECT_EQ(g.komi, 6.5);
  EXPECT_EQ(g.handicap, 2);
  EXPECT_EQ(g.application, "Other:1.2");
  EXPECT_EQ(g.date, "2024-03-09");
  EXPECT_EQ(g.rules, "Japanese");
  // The file holds Jo\]\\e: a backslash makes the next character literal, so the escaped bracket
  // doesn't end the value and two backslashes give one.
  EXPECT_EQ(g.blackPlayer, "Jo]\\e");
  EXPECT_EQ(g.whitePlayer, "Ana Maria");  // simple text: a break is a space
  EXPECT_EQ(g.result, "W+R");
  EXPECT_EQ(mainLine(g), (M{"AB 4,4 16,16; PL W; ", "W 17,4"}));
  EXPECT_EQ(g.rootExtra, (std::vector<Property>{{"GN", {"one"}}}));
  // Unknown move properties are kept as written, escapes and breaks included.
  EXPECT_EQ(g.moves().at(0).extra, (std::vector<Property>{{"C", {"line one\nline \\\ntwo"}}}));
}

TEST(SgfReader, ReadsSetupListsAndTerritory) {
  // AB[aa:bb] names 1,1 2,1 1,2 2,2. Then AE[bb] takes 2,2 and the second AW takes 1,1, leaving
  // Black with 2,1 and 1,2. That second AW joins the first, which had 3,3.
  const ReadResult r = readGame("(;SZ[9]AB[aa:bb]AW[cc]AE[bb]AW[aa];B[ee]TB[gg:hh]TW[]TW[ab])");
  ASSERT_TRUE(r.ok()) << r.error.message();
  const GameRecord& g = *r.record;
  // Rectangles expand; in one node the last list to name a point has it.
  EXPECT_EQ(mainLine(g), (M{"AB 2,1 1,2; AW 1,1 3,3; AE 2,2; ", "B 5,5"}));
  // A property repeated in a node is merged.
  EXPECT_EQ(g.blackTerritory, (std::vector<Point>{{7, 7}, {8, 7}, {7, 8}, {8, 8}}));
  EXPECT_EQ(g.whiteTerritory, (std::vector<Point>{{1, 2}}));
}

TEST(SgfReader, BadGameFactsAreDropped) {
  // Unlike a bad SZ, these values cost only themselves: zz is 26,26, off a board of 9, yet the
  // game is still read.
  const ReadResult r = readGame("(;SZ[9]KM[six]HA[x]TB[zz];B[ee])");
  ASSERT_TRUE(r.ok()) << r.error.message();
  EXPECT_FALSE(r.record->komi.has_value());
  EXPECT_EQ(r.record->handicap, 0);
  EXPECT_TRUE(r.record->blackTerritory.empty());
}

// Line and column count from 1, and 0,0 stands for a fault without a place. A stepsRead of 0 is
// not the same as -1: the record exists, but no step was finished.
struct Refused {
  const char* name;
  const char* text;
  int line;
  int column;
  const char* reason;
  int stepsRead;  // of the record kept; -1 for none
};

TEST(SgfReader, RefusesWithPlaceAndReasonKeepingWhatCameBefore) {
  // A bad value is placed at its property's name: in (;GM[2] the G is column 3. An unclosed value
  // is placed at its bracket, so (;SZ[9 gives column 5. A fault in the root leaves no record, a
  // later one keeps the nodes finished before it. At the '+' the B[aa] node is still open and goes
  // too, giving 0 steps; the '(' of the cut tree has already ended that node, giving 1. Each CRLF
  // is one line break.
  const Refused cases[] = {
      {"empty file", "", 0, 0, "no game tree in the file (not an SGF file)", -1},
      {"not SGF", "hello world (nothing)", 0, 0, "no game tree in the file (not an SGF file)", -1},
      {"GM other than 1", "(;GM[2]SZ[8])", 1, 3, "not a Go game (GM[2])", -1},
      {"GM not a number", "(;GM[x])", 1, 3, "not a Go game (GM[x])", -1},
      {"FF 5", "(;FF[5])", 1, 3, "file format FF[5] is not one of 1 to 4", -1},
      {"size zero", "(;SZ[0])", 1, 3, "board size SZ[0] out of range", -1},
      {"size 53", "(;SZ[53])", 1, 3, "board size SZ[53] out of range", -1},
      {"size too large for a number", "(;SZ[99999999999])", 1, 3, "board size SZ[99999999999] out of range",
       -1},
      {"size not a number", "(;SZ[abc])", 1, 3, "board size SZ[abc] is not a number", -1},
      {"size empty", "(;SZ[])", 1, 3, "board size SZ[] is not a number", -1},
      {"rectangular", "(;SZ[9:13])", 1, 3, "rectangular board SZ[9:13]", -1},
      {"root setup off the board", "(;SZ[9]AB[aa:jj])", 1, 8, "AB point off the board", -1},
      {"unclosed root value", "(;SZ[9", 1, 5, "value not closed by ']'", -1},
      {"move off the board", "(;SZ[9]\n;B[ee]\n;W[jj])", 3, 2, "move W[jj] off the board", 1},
      {"the node at fault is dropped whole", "(;SZ[9];B[ee];AB[aa]W[jj])", 1, 21, "move W[jj] off the board",
       1},
      {"tt on 9 is no point", "(;SZ[9];B[ttt])", 1, 9, "move B[ttt] off the board", 0},
      {"later setup off the board", "(;SZ[9];B[aa];AW[bb:zz])", 1, 15, "AW point off the board", 1},
      {"unclosed value", "(;SZ[9];B[aa];C[oops", 1, 16, "value not closed by ']'", 1},
      {"property without value", "(;SZ[9];B;W[aa])", 1, 9, "property B without a value", 0},
      {"lower-case only name", "(;SZ[9];add[aa])", 1, 9, "property name without capital letters", 0},
      {"stray character", "(;SZ[9];B[aa]+)", 1, 14, "unexpected character '+'", 0},
      {"stray byte", "(;SZ[9];B[aa]\xC3)", 1, 14, "unexpected character 0xC3", 0},
      {"empty tree", "(;SZ[9]())", 1, 9, "a game tree without a node", 0},
      {"cut inside a tree", "(;SZ[9];B[aa](", 1, 15, "the file ends inside a game tree", 1},
      {"value without name", "(;SZ[9];[aa])", 1, 9, "a value without a property name", 0},
      {"position after CRLF breaks", "(;SZ[9]\r\n\r\n;B[zz])", 3, 2, "move B[zz] off the board", 0},
  };
  for (const Refused& c : cases) {
    const ReadResult r = readGame(c.text);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error.reason, c.reason) << c.name;
    EXPECT_FALSE(r.error.portugueseReason.empty()) << c.name;
    EXPECT_EQ(r.error.line, c.line) << c.name;
    EXPECT_EQ(r.error.column, c.column) << c.name;
    // Must hold before the step counts are compared: a record here means stepsRead is at least 0,
    // so the cast below can't turn -1 into a huge number.
    ASSERT_EQ(r.record.has_value(), c.stepsRead >= 0) << c.name;
    if (r.record) {
      EXPECT_EQ(r.record->steps.size(), static_cast<size_t>(c.stepsRead)) << c.name;
    }
  }
}

TEST(SgfReader, ErrorMessageNamesThePlaceInBothLanguages) {
  const ReadError e = readGame("(;GM[3])").error;
  EXPECT_EQ(e.message(), "line 1, column 3: not a Go game (GM[3])");
  EXPECT_EQ(e.portugueseMessage(), "linha 1, coluna 3: não é uma partida de Go (GM[3])");
  EXPECT_EQ(readGame("(;SZ[9];B[aa];W[zz])").error.portugueseMessage(),
            "linha 1, coluna 15: jogada W[zz] fora do tabuleiro");
  // A fault without a place gives the reason alone, with no line and column in front.
  EXPECT_EQ(readGame("").error.portugueseMessage(),
            "o ficheiro não tem nenhuma árvore de jogo (não é um ficheiro SGF)");
}

TEST(SgfReader, FileCutShortAfterAWholeNodeIsReadWithAWarning) {
  // Both open trees lack their ')' but the last node is whole, so the game is accepted. A bare '('
  // at the end, as in the table above, is refused, since that tree has no node yet.
  const ReadResult r = readGame("(;SZ[9];B[ee];W[cc](;B[dd]\n");
  ASSERT_TRUE(r.ok()) << r.error.message();
  EXPECT_EQ(mainLine(*r.record), (M{"B 5,5", "W 3,3", "B 4,4"}));
  ASSERT_TRUE(r.warning);
  EXPECT_EQ(r.warning->message(), "line 2, column 1: the file ends before the game's last ')'");
  EXPECT_FALSE(r.warning->portugueseReason.empty());
}

TEST(SgfReader, ReasonsQuoteOnlyAFewDozenCharacters) {
  const std::string longText(262000, 'A');
  const std::string cases[] = {
      "(;SZ[" + longText + "])",
      "(;FF[" + longText + "])",
      "(;GM[" + longText + "])",
      "(;SZ[9];B[" + longText + "])",
      "(;SZ[9];" + longText + ")",
      "(;SZ[9:" + longText + "])",
      "(;SZ[9];B[aa];" + std::string(100, 'x') + "\xC3\xA9[aa])",
  };
  for (const std::string& text : cases) {
    const ReadResult r = readGame(text);
    ASSERT_FALSE(r.ok());
    EXPECT_LT(r.error.message().size(), 100u) << r.error.message().substr(0, 200);
    EXPECT_LT(r.error.portugueseMessage().size(), 110u) << r.error.portugueseMessage().substr(0, 200);
  }
  // A quote is cut between characters, never inside one.
  const ReadResult accented = readGame("(;SZ[9];B[" + std::string(23, 'a') + "é])");
  // The é is two bytes in UTF-8, bytes 24 and 25 of the value. A cut after byte 24 would leave
  // half a letter, so the whole é goes and the "…" follows the 23 a's.
  EXPECT_NE(accented.error.reason.find("[" + std::string(23, 'a') + "…]"), std::string::npos)
      << accented.error.reason;
}

// Files built to make the reader hold as much as they can.
TEST(SgfReader, WhatAFileMakesIsBounded) {
  // B comes before AB in the node, so the setup is the last step. The ranges name 2704 points 1000
  // times over, and aa comes another 1000 times; 2704 points must be left.
  std::string ranges = "(;SZ[52];B[pd]AB";
  for (int i = 0; i < 1000; ++i) ranges += "[aa:ZZ][aa]";
  ranges += ")";
  const ReadResult repeated = readGame(ranges);
  ASSERT_TRUE(repeated.ok()) << repeated.error.message();
  // Each point once, however often it is named.
  EXPECT_EQ(std::get<sgf::Setup>(repeated.record->steps.back()).black.size(), 52u * 52u);

  std::string passes = "(;SZ[19]";
  // The <= writes one pass too many, 1501 for a limit of 1500. The expected reason spells the
  // number out, so a change to kMaxMoves means looking at that text too.
  for (size_t i = 0; i <= kMaxMoves; ++i) passes += ";B[]";
  const ReadResult long_game = readGame(passes + ")");
  ASSERT_FALSE(long_game.ok());
  EXPECT_EQ(long_game.error.reason, "more than 1500 moves");
  EXPECT_EQ(long_game.record->moveCount(), kMaxMoves);

  std::string inOneNode = "(;SZ[19];";
  for (size_t i = 0; i <= kMaxMoves; ++i) inOneNode += "W[]";
  EXPECT_EQ(readGame(inOneNode + ")").record->moveCount(), 0u) << "the node at fault goes whole";

  std::string setups = "(;SZ[9]";
  for (size_t i = 0; i <= kMaxSetupSteps; ++i) setups += i % 2 ? ";AB[aa]" : ";AE[aa]";
  const ReadResult manySetups = readGame(setups + ")");
  EXPECT_EQ(manySetups.error.reason, "more than 1500 setup nodes");
  EXPECT_EQ(manySetups.record->steps.size(), kMaxSetupSteps);

  std::string stones = "(;SZ[52]";
  // Each node sets 2704 stones. 36 nodes make 97344 and the 37th would make 100048, over the
  // limit, so it is dropped whole and 36 steps stay, as the rounded-down division below gives.
  for (int i = 0; i < 40; ++i) stones += ";AW[aa:ZZ]";
  const ReadResult manyStones = readGame(stones + ")");
  EXPECT_EQ(manyStones.error.reason, "more than 100000 setup stones");
  EXPECT_EQ(manyStones.record->steps.size(), kMaxSetupStones / (52 * 52));

  // Properties kept as written: up to a bound, then dropped.
  std::string names = "(;SZ[9];B[aa]";
  // These are 60000 properties under 26 names, XA to XZ. The bound is on values, not names: 50000
  // are kept and 10000 dropped without a refusal.
  for (int i = 0; i < 60000; ++i) names += "X" + std::string(1, static_cast<char>('A' + i % 26)) + "[1]";
  const ReadResult many = readGame(names + ")");
  ASSERT_TRUE(many.ok()) << many.error.message();
  const std::vector<Property> extra = many.record->moves().at(0).extra;
  size_t kept = 0;
  for (const Property& p : extra) kept += p.rawValues.size();
  EXPECT_EQ(kept, 50000u);
  EXPECT_EQ(extra.size(), 26u) << "a property repeated in a node is merged";
}

TEST(SgfReader, DeepVariationsDoNotExhaustTheStack) {
  // Nesting as deep as the file is long is read without recursion.
  constexpr int kDepth = 200000;
  std::string text = "(;SZ[9]";
  // Each tree is the first variation of the one around it, so all of them lie on the main line;
  // their nodes hold only C and add no step.
  for (int i = 0; i < kDepth; ++i) text += "(;C[x]";
  text += "(;B[ee]";
  // Closes 200002 trees: the game's own, the kDepth nested ones and the innermost with the move.
  for (int i = 0; i <= kDepth + 1; ++i) text += ')';
  const ReadResult r = readGame(text);
  ASSERT_TRUE(r.ok()) << r.error.message();
  EXPECT_EQ(mainLine(*r.record), (M{"B 5,5"}));
}

}  // namespace
}  // namespace korvo::sgf
