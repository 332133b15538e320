// The writer: the exact text of a counted game, and records that read back
// unchanged.

#include <gtest/gtest.h>

#include <string>

#include "sgf/reader.h"
#include "sgf/writer.h"

namespace korvo::sgf {
namespace {

// Both the exact-text test and the round trip use this record, so a value changed here must also
// change in the expected text. The territory ends up in the node of the last move, after W[].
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
  r.moves = {{Colour::Black, Point{5, 5}, {}},
             {Colour::White, Point{3, 3}, {}},
             {Colour::Black, std::nullopt, {}},
             {Colour::White, std::nullopt, {}}};
  // Points are 1-based with the column first, and 'a' stands for 1: {8, 9} is written as "hi" and
  // {1, 1} as "aa".
  r.blackTerritory = {{9, 9}, {8, 9}};
  r.whiteTerritory = {{1, 1}};
  return r;
}

TEST(SgfWriter, WritesACountedGame) {
  EXPECT_EQ(writeGame(countedGame()),
            "(;FF[4]GM[1]CA[UTF-8]AP[Korvo:1.0]SZ[9]KM[6.5]DT[2026-12-18]PB[Humano]PW[Korvo nível 3]"
            "RU[Japanese]RE[B+3.5]\n"
            ";B[ee]\n;W[cc]\n;B[]\n;W[]TB[ii][hi]TW[aa])\n");
}

TEST(SgfWriter, PassIsNeverWrittenAsTt) {
  GameRecord r;
  r.moves = {{Colour::Black, std::nullopt, {}}, {Colour::White, Point{20, 20}, {}}};
  // 20 is the letter 't', so White's move at {20, 20} needs a board larger than 19 to be a point.
  r.size = 21;
  // On 21x21 "tt" is a point, and a pass stays empty.
  EXPECT_EQ(writeGame(r), "(;FF[4]GM[1]CA[UTF-8]SZ[21]\n;B[]\n;W[tt])\n");
}

TEST(SgfWriter, RecordsReadBackUnchanged) {
  GameRecord handicap;
  handicap.size = 19;
  handicap.komi = 0.5;
  handicap.handicap = 2;
  handicap.blackSetup = {{4, 4}, {16, 16}};
  handicap.whiteSetup = {{10, 10}};
  handicap.toPlay = Colour::White;
  handicap.blackPlayer = "a]b\\c:d";  // escapes
  handicap.result = "W+R";
  // The value holds a backslash and a line feed that must come back as they are, neither unescaped
  // nor escaped again.
  handicap.rootExtra = {{"GC", {"kept \\] as \nwritten"}}};
  handicap.moves = {{Colour::White, Point{17, 3}, {{"C", {"hi"}}, {"MN", {"7"}}}},
                    {Colour::Black, Point{52, 1}, {}}};
  // Replaces the 19 set above, because the move at column 52 needs it: a to z cover 1 to 26, A to
  // Z cover 27 to 52.
  handicap.size = 52;
  GameRecord empty;
  empty.komi = -3;
  for (const GameRecord& r : {countedGame(), handicap, empty, GameRecord{}}) {
    const std::string text = writeGame(r);
    const ReadResult back = readGame(text);
    // Stops here on a failed read, since the next line dereferences the record.
    ASSERT_TRUE(back.ok()) << text << "\n" << back.error.message();
    EXPECT_EQ(*back.record, r) << text;
  }
}

}  // namespace
}  // namespace korvo::sgf
