/*
 * Checks where fixed handicap stones go and how many a board can take. The points are turned into
 * GTP names and compared as one string, so their order is tested along with their places. The
 * first test pins the whole table on 19, 13 and 9; the second walks the limits on other sizes and
 * asks for every count of stones up to them.
 */
#include "go/handicap.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo::go {
namespace {

// The points as GTP names them, in the table's order.
std::string names(const std::vector<Point>& points, int size) {
  std::string out;
  for (const Point& p : points) {
    if (!out.empty()) out += ' ';
    // Point columns start at 1, the letters at index 0. On 19 the point (4, 16) gives letter index
    // 3 and row 20 - 16 = 4, so "D4".
    out += kColumnLetters[static_cast<size_t>(p.x - 1)] + std::to_string(gtpRow(p.y, size));
  }
  return out;
}

// The fixed points of the protocol on its three boards.
TEST(Handicap, FixedPointsOfTheThreeBoards) {
  struct HandicapCase {
    int stones;
    const char* on19;
    const char* on13;
    const char* on9;
  };
  // Rows don't simply extend each other: 5, 7 and 9 stones end with the centre, while 6 and 8
  // leave it out.
  const HandicapCase cases[] = {
      {2, "D4 Q16", "D4 K10", "C3 G7"},
      {3, "D4 Q16 D16", "D4 K10 D10", "C3 G7 C7"},
      {4, "D4 Q16 D16 Q4", "D4 K10 D10 K4", "C3 G7 C7 G3"},
      {5, "D4 Q16 D16 Q4 K10", "D4 K10 D10 K4 G7", "C3 G7 C7 G3 E5"},
      {6, "D4 Q16 D16 Q4 D10 Q10", "D4 K10 D10 K4 D7 K7", "C3 G7 C7 G3 C5 G5"},
      {7, "D4 Q16 D16 Q4 D10 Q10 K10", "D4 K10 D10 K4 D7 K7 G7", "C3 G7 C7 G3 C5 G5 E5"},
      {8, "D4 Q16 D16 Q4 D10 Q10 K4 K16", "D4 K10 D10 K4 D7 K7 G4 G10", "C3 G7 C7 G3 C5 G5 E3 E7"},
      {9, "D4 Q16 D16 Q4 D10 Q10 K4 K16 K10", "D4 K10 D10 K4 D7 K7 G4 G10 G7", "C3 G7 C7 G3 C5 G5 E3 E7 E5"},
  };
  for (const HandicapCase& c : cases) {
    for (const auto& [size, expected] : {std::pair{19, c.on19}, std::pair{13, c.on13}, std::pair{9, c.on9}}) {
      const auto points = fixedHandicap(size, c.stones);
      ASSERT_TRUE(points) << c.stones << " on " << size;
      EXPECT_EQ(names(*points, size), expected) << c.stones << " on " << size;
    }
  }
}

TEST(Handicap, SmallAndEvenBoardsTakeFourAndTinyOnesNone) {
  struct LimitCase {
    int size;
    int most;
  };
  // Even boards have no middle line, so 10 and 18 stop at four; 7 stops at four as well, though it
  // is odd.
  const LimitCase cases[] = {{2, 0},  {6, 0},  {7, 4},  {8, 4},  {9, 9},
                             {10, 4}, {11, 9}, {18, 4}, {19, 9}, {25, 9}};
  for (const LimitCase& c : cases) {
    EXPECT_EQ(maxHandicap(c.size), c.most) << c.size;
    EXPECT_FALSE(fixedHandicap(c.size, 1)) << c.size;
    // One stone above the limit is refused outright, not cut down to the limit.
    EXPECT_FALSE(fixedHandicap(c.size, c.most + 1)) << c.size;
    for (int stones = kMinHandicap; stones <= c.most; ++stones) {
      const auto points = fixedHandicap(c.size, stones);
      ASSERT_TRUE(points) << stones << " on " << c.size;
      EXPECT_EQ(points->size(), static_cast<size_t>(stones));
      for (const Point& p : *points) EXPECT_TRUE(onBoard(p, c.size)) << stones << " on " << c.size;
    }
  }
  // The third line below 13 x 13, where the corner points of 7 x 7 and 8 x 8 lie.
  EXPECT_EQ(names(*fixedHandicap(7, 4), 7), "C3 E5 C5 E3");
  // The third line from the far side of 10 is 10 + 1 - 3 = 8, hence H8.
  EXPECT_EQ(names(*fixedHandicap(10, 4), 10), "C3 H8 C8 H3");
}

}  // namespace
}  // namespace korvo::go
