/*
 * Checks that komi survives the trip between text, points and the integer count of half points it
 * is kept in. Writing has one form per value, while reading also takes other spellings and refuses
 * what isn't a multiple of a half.
 */
#include "go/komi.h"

#include <gtest/gtest.h>

namespace korvo::go {
namespace {

TEST(Komi, WrittenAndReadInHalfPoints) {
  struct KomiCase {
    int halfPoints;
    const char* text;
  };
  const KomiCase cases[] = {{13, "6.5"},  {1, "0.5"}, {0, "0"},    {-1, "-0.5"},
                            {-5, "-2.5"}, {14, "7"},  {100, "50"}, {-100, "-50"}};
  for (const KomiCase& c : cases) {
    EXPECT_EQ(komiText(c.halfPoints), c.text);
    EXPECT_EQ(readKomi(c.text), c.halfPoints) << c.text;
    EXPECT_DOUBLE_EQ(komiPoints(c.halfPoints) * 2, c.halfPoints);
    // The whole points and the half left over make the komi again.
    const int rest = c.halfPoints - 2 * komiWholePoints(c.halfPoints);
    // Either rounding of a negative komi passes: -5 leaves -1 from -2 whole points, or 1 from -3.
    EXPECT_TRUE(rest >= -1 && rest <= 1) << c.text;
  }
}

TEST(Komi, OtherWritingsAndRefusals) {
  EXPECT_EQ(readKomi("+7"), 14);
  EXPECT_EQ(readKomi("7.0"), 14);
  EXPECT_EQ(readKomi("6.50"), 13);
  EXPECT_EQ(readKomi("6,5"), 13);
  EXPECT_EQ(readKomi(".5"), 1);
  EXPECT_EQ(readKomi("-.5"), -1);
  // 6.25 and 6.3 are refused, not rounded to the nearest half.
  for (const char* bad : {"", "-", ".", "6.25", "6.3", "abc", "6.5.5", "1e3", "9999999", " 6.5"})
    EXPECT_FALSE(readKomi(bad)) << bad;
  EXPECT_EQ(komiOfPoints(6.5), 13);
  EXPECT_EQ(komiOfPoints(-0.5), -1);
  EXPECT_FALSE(komiOfPoints(6.25));
  EXPECT_FALSE(komiOfPoints(1e300));
  // The bounds are in half points, so 100 stands for 50 points.
  EXPECT_TRUE(komiInRange(100) && komiInRange(-100) && !komiInRange(101) && !komiInRange(-101));
}

}  // namespace
}  // namespace korvo::go
