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

// The main line as text, one "B dd" / "W -" (pass) per move.
M mainLine(const GameRecord& r) {
  M out;
  for (const Move& m : r.moves) {
    std::string s = m.colour == Colour::Black ? "B " : "W ";
    s += m.point ? std::to_string(m.point->x) + "," + std::to_string(m.point->y) : "-";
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

TEST(SgfReader, ReadsEveryAcceptedForm) {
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
      {"setup and move in one node", "(;SZ[9]AB[aa];AW[bb]B[cc])", 9, {"B 3,3"}},
      {"no moves", "(;SZ[9]AB[aa][bb])", 9, {}},
      {"move in the root node", "(;SZ[9]B[ee];W[dd])", 9, {"B 5,5", "W 4,4"}},
      {"same colour twice", "(;SZ[9];B[ee];B[dd])", 9, {"B 5,5", "B 4,4"}},
      {"space around a point", "(;SZ[9];B[ ee ];W[ ])", 9, {"B 5,5", "W -"}},
      {"comment nodes without moves", "(;SZ[9];C[a];B[ee];C[b])", 9, {"B 5,5"}},
  };
  for (const Accepted& c : cases) {
    const ReadResult r = readGame(c.text);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.message();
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
  EXPECT_EQ(g.blackPlayer, "Jo]\\e");
  EXPECT_EQ(g.whitePlayer, "Ana Maria");  // simple text: a break is a space
  EXPECT_EQ(g.result, "W+R");
  EXPECT_EQ(g.blackSetup, (std::vector<Point>{{4, 4}, {16, 16}}));
  EXPECT_EQ(g.toPlay, Colour::White);
  EXPECT_EQ(g.rootExtra, (std::vector<Property>{{"GN", {"one"}}}));
  ASSERT_EQ(g.moves.size(), 1u);
  // Unknown move properties are kept as written, escapes and breaks included.
  EXPECT_EQ(g.moves[0].extra, (std::vector<Property>{{"C", {"line one\nline \\\ntwo"}}}));
}

TEST(SgfReader, ReadsSetupListsAndTerritory) {
  const ReadResult r = readGame("(;SZ[9]AB[aa:bb]AW[cc];AE[bb]AW[aa];B[ee]TB[gg:hh]TW[]TW[ab])");
  ASSERT_TRUE(r.ok()) << r.error.message();
  const GameRecord& g = *r.record;
  // Rectangles expand; AE empties a point and a later colour takes one over.
  EXPECT_EQ(g.blackSetup, (std::vector<Point>{{2, 1}, {1, 2}}));
  EXPECT_EQ(g.whiteSetup, (std::vector<Point>{{3, 3}, {1, 1}}));
  // A property repeated in a node is merged.
  EXPECT_EQ(g.blackTerritory, (std::vector<Point>{{7, 7}, {8, 7}, {7, 8}, {8, 8}}));
  EXPECT_EQ(g.whiteTerritory, (std::vector<Point>{{1, 2}}));
}

TEST(SgfReader, BadGameFactsAreDropped) {
  const ReadResult r = readGame("(;SZ[9]KM[six]HA[x]TB[zz];B[ee])");
  ASSERT_TRUE(r.ok()) << r.error.message();
  EXPECT_FALSE(r.record->komi.has_value());
  EXPECT_EQ(r.record->handicap, 0);
  EXPECT_TRUE(r.record->blackTerritory.empty());
}

struct Refused {
  const char* name;
  const char* text;
  int line;
  int column;
  const char* reason;
};

TEST(SgfReader, RefusesWithPlaceAndReason) {
  const Refused cases[] = {
      {"empty file", "", 0, 0, "no game tree in the file (not an SGF file)"},
      {"not SGF", "hello world (nothing)", 0, 0, "no game tree in the file (not an SGF file)"},
      {"GM other than 1", "(;GM[2]SZ[8])", 1, 3, "not a Go game (GM[2])"},
      {"GM not a number", "(;GM[x])", 1, 3, "not a Go game (GM[x])"},
      {"FF 5", "(;FF[5])", 1, 3, "file format FF[5] is not one of 1 to 4"},
      {"size zero", "(;SZ[0])", 1, 3, "board size SZ[0] out of range"},
      {"size 53", "(;SZ[53])", 1, 3, "board size SZ[53] out of range"},
      {"rectangular", "(;SZ[9:13])", 1, 3, "rectangular board SZ[9:13]"},
      {"move off the board", "(;SZ[9]\n;B[ee]\n;W[jj])", 3, 2, "move W[jj] off the board"},
      {"tt on 9 is no point", "(;SZ[9];B[ttt])", 1, 9, "move B[ttt] off the board"},
      {"setup off the board", "(;SZ[9]AB[aa:jj])", 1, 8, "AB point off the board"},
      {"two moves in a node", "(;SZ[9];B[aa]W[bb])", 1, 14, "two moves in one node"},
      {"setup after moves", "(;SZ[9];B[aa];AB[bb])", 1, 15, "setup stones after the first move"},
      {"unclosed value", "(;SZ[9];C[oops", 1, 10, "value not closed by ']'"},
      {"unclosed tree", "(;SZ[9];B[aa]", 1, 14, "the file ends inside a game tree"},
      {"property without value", "(;SZ[9];B;W[aa])", 1, 9, "property B without a value"},
      {"lower-case only name", "(;SZ[9];add[aa])", 1, 9, "property name without capital letters"},
      {"stray character", "(;SZ[9];B[aa]+)", 1, 14, "unexpected character '+'"},
      {"empty tree", "(;SZ[9]())", 1, 9, "a game tree without a node"},
      {"value without name", "(;SZ[9];[aa])", 1, 9, "a value without a property name"},
      {"position after CRLF breaks", "(;SZ[9]\r\n\r\n;B[zz])", 3, 2, "move B[zz] off the board"},
  };
  for (const Refused& c : cases) {
    const ReadResult r = readGame(c.text);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error.reason, c.reason) << c.name;
    EXPECT_EQ(r.error.line, c.line) << c.name;
    EXPECT_EQ(r.error.column, c.column) << c.name;
  }
}

TEST(SgfReader, ErrorMessageNamesThePlace) {
  EXPECT_EQ(readGame("(;GM[3])").error.message(), "line 1, column 3: not a Go game (GM[3])");
}

TEST(SgfReader, DeepVariationsDoNotExhaustTheStack) {
  // Nesting as deep as the file is long is read without recursion.
  constexpr int kDepth = 200000;
  std::string text = "(;SZ[9]";
  for (int i = 0; i < kDepth; ++i) text += i % 2 ? "(;W[]" : "(;B[]";
  for (int i = 0; i <= kDepth; ++i) text += ')';
  const ReadResult r = readGame(text);
  ASSERT_TRUE(r.ok()) << r.error.message();
  EXPECT_EQ(r.record->moves.size(), static_cast<size_t>(kDepth));
}

}  // namespace
}  // namespace korvo::sgf
