/*
 * Pins the small shared values the rest of the program builds on: colour codes, board rows, the
 * default komi and the level ranges. Conversions are checked by going there and back, and the
 * numbers themselves are written out, so that changing a constant fails here even when the code
 * still agrees with itself. Points count rows from the top and GTP from the bottom, which the row
 * tests cover on each lettered size.
 */
#include <gtest/gtest.h>

#include <optional>

#include "go/colour.h"
#include "go/komi.h"
#include "go/levels.h"
#include "go/point.h"

namespace korvo::go {
namespace {

TEST(Colour, CodesAreTheWiresAndReadBack) {
  struct CodeCase {
    int code;
    std::optional<Colour> colour;
  };
  // Dead stones and neutral points are codes but no colour. 256 + kBlackCode would pass for Black
  // if the code were narrowed to a byte before the comparison.
  const CodeCase cases[] = {
      {kEmptyCode, std::nullopt},
      {kWhiteCode, Colour::White},
      {kBlackCode, Colour::Black},
      {kDeadWhiteCode, std::nullopt},
      {kDeadBlackCode, std::nullopt},
      {kNeutralCode, std::nullopt},
      {-1, std::nullopt},
      {256 + kBlackCode, std::nullopt},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(colourOfCode(c.code), c.colour) << c.code;
  for (const Colour c : {Colour::Black, Colour::White}) {
    EXPECT_EQ(colourOfCode(codeOf(c)), c);
    EXPECT_NE(otherColour(c), c);
    EXPECT_EQ(otherColour(otherColour(c)), c);
    EXPECT_EQ(colourAtIndex(indexOf(c)), c);
  }
  // Literal numbers on purpose: the round trips above would still hold if both codes were swapped.
  EXPECT_EQ(codeOf(Colour::White), 1);
  EXPECT_EQ(codeOf(Colour::Black), 2);
  EXPECT_EQ(kDeadWhiteCode, 3);
  EXPECT_EQ(kDeadBlackCode, 4);
  EXPECT_EQ(indexOf(Colour::Black), 0u);
}

// Every row of every board GTP can name: the top row is GTP's highest, the
// bottom row its row 1, and turning twice gives the row back.
TEST(Point, GtpRowsTurnBothWaysOnEverySize) {
  for (int size = 2; size <= kMaxLetteredSize; ++size) {
    EXPECT_EQ(gtpRow(1, size), size) << size;
    EXPECT_EQ(gtpRow(size, size), 1) << size;
    EXPECT_EQ(rowFromGtp(1, size), size) << size;
    EXPECT_EQ(rowFromGtp(size, size), 1) << size;
    for (int y = 1; y <= size; ++y) {
      const int row = gtpRow(y, size);
      EXPECT_TRUE(onBoard(Point{1, row}, size)) << y << " on " << size;
      EXPECT_EQ(rowFromGtp(row, size), y) << y << " on " << size;
      EXPECT_EQ(gtpRow(rowFromGtp(y, size), size), y) << y << " on " << size;
      if (y > 1) {
        // One row up the board is one GTP row higher. On 9, y = 3 is row 7 and y = 2 is row 8.
        EXPECT_EQ(gtpRow(y - 1, size), row + 1) << y << " on " << size;
      }
    }
  }
  EXPECT_EQ(kMaxLetteredSize, 25);
  EXPECT_EQ(kColumnLetters.find('I'), kColumnLetters.npos);
}

TEST(Point, OnBoardKeepsToTheSides) {
  struct BoardCase {
    Point p;
    int size;
    bool on;
  };
  // Coordinates start at 1, so 0 is off the board and the size itself is still on it.
  const BoardCase cases[] = {
      {{1, 1}, 9, true},   {{9, 9}, 9, true},   {{0, 1}, 9, false},   {{1, 0}, 9, false},
      {{10, 1}, 9, false}, {{1, 10}, 9, false}, {{19, 19}, 19, true}, {{20, 5}, 19, false},
  };
  for (const BoardCase& c : cases) EXPECT_EQ(onBoard(c.p, c.size), c.on) << c.p.x << "," << c.p.y;
}

TEST(Komi, HalfPointsMakeSixAndAHalf) {
  EXPECT_EQ(kKomiHalfPoints, 13);
  EXPECT_DOUBLE_EQ(kKomi, 6.5);
  EXPECT_EQ(kKomiWholePoints, 6);
  // The whole points and the half point add up to the komi.
  EXPECT_DOUBLE_EQ(kKomiWholePoints + 0.5, kKomi);
}

// Player levels are 1 to 6 and search levels 7 to 10, with no gap between them. The last check
// uses 2^32 + 5, whose low 32 bits are 5, a real level, so contains must compare before any
// narrowing.
TEST(Levels, PlayerAndSearchLevelsFollowEachOther) {
  EXPECT_EQ(kPlayerLevels.first, 1);
  EXPECT_EQ(kPlayerLevels.count(), 6);
  EXPECT_EQ(kSearchLevels.first, 7);
  EXPECT_EQ(kSearchLevels.count(), 4);
  EXPECT_EQ(kEngineLevels.count(), kPlayerLevels.count() + kSearchLevels.count());
  struct NearestCase {
    int level;
    int player;
    bool engine;
  };
  // nearest clamps to the player range, so 10 gives 6 although 10 is itself an engine level.
  const NearestCase cases[] = {{-5, 1, false}, {0, 1, false}, {1, 1, true},   {6, 6, true},
                               {7, 6, true},   {10, 6, true}, {11, 6, false}, {1000, 6, false}};
  for (const NearestCase& c : cases) {
    EXPECT_EQ(kPlayerLevels.nearest(c.level), c.player) << c.level;
    EXPECT_EQ(kEngineLevels.contains(c.level), c.engine) << c.level;
  }
  // A number too large for an int is no level.
  EXPECT_FALSE(kEngineLevels.contains((1LL << 32) + 5));
}

}  // namespace
}  // namespace korvo::go
