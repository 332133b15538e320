// Pick names of board points and the choice among selection hits.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/app/view/picking.h"

namespace korvo::app {
namespace {

// A name counts along rows from the bottom one: (n - y) * n + x, so (4, 4) on 9 x 9 is 5 * 9 + 4 =
// 49.
TEST(PickName, BoardPointsAreNamedFromTheLastRowUp) {
  struct Case {
    int x, y, n, name;
  };
  const Case cases[] = {
      {1, 19, 19, 1},   {19, 19, 19, 19}, {1, 18, 19, 20}, {1, 1, 19, 343},
      {19, 1, 19, 361}, {1, 9, 9, 1},     {9, 1, 9, 81},   {4, 4, 9, 49},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pickNameOf(c.x, c.y, c.n), c.name) << c.x << "," << c.y << " on " << c.n;
    const go::Point p = pointOfPickName(c.name, c.n);
    EXPECT_EQ(p.x, c.x) << c.name;
    EXPECT_EQ(p.y, c.y) << c.name;
  }
  // Names past the last point of a 9 x 9 board are no points of it.
  EXPECT_TRUE(isBoardPoint(81, 9));
  // Names run from 1 to n * n, which leaves 0 free to mean no point.
  EXPECT_FALSE(isBoardPoint(82, 9));
  EXPECT_FALSE(isBoardPoint(0, 19));
  EXPECT_FALSE(isBoardPoint(500, 19));
}

TEST(ChooseHit, TakesTheNearestRecordAndTheFirstOnEqualDepths) {
  struct Case {
    const char* what;
    // OpenGL selection records: name count, near depth, far depth, then the names.
    std::vector<uint32_t> buffer;
    int hits;
    int name;
  };
  // Only the near depth ranks records: 7 and 8 tie at 300, and 8's smaller far depth does not help
  // it. A nameless record still takes three words.
  const Case cases[] = {
      {"no hits", {}, 0, 0},
      {"one hit", {1, 500, 900, 42}, 1, 42},
      {"nearer second", {1, 700, 900, 5, 1, 100, 200, 501}, 2, 501},
      {"nearer first", {1, 100, 900, 5, 1, 700, 800, 501}, 2, 5},
      {"equal depths", {1, 300, 400, 7, 1, 300, 350, 8}, 2, 7},
      {"a record without names is stepped over", {0, 1, 2, 1, 400, 500, 9}, 2, 9},
      {"overflowed selection", {1, 100, 200, 3}, -1, 0},
      {"more hits than the buffer holds", {1, 100, 200, 3}, 5, 3},
  };
  for (const Case& c : cases) {
    // The size bounds the walk: five claimed hits in four words yield just the first record's 3.
    EXPECT_EQ(chooseHit(c.buffer.data(), c.hits, static_cast<int>(c.buffer.size())), c.name) << c.what;
  }
}

}  // namespace
}  // namespace korvo::app
