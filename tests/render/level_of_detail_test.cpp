// Which detail a model is drawn in, and how large its copies are on screen.
#include "client/render/level_of_detail.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace korvo::render {
namespace {

constexpr Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A perspective projection of 90 degrees vertically: element [5] is 1.
constexpr Matrix4 kRightAngle = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.02f, -1, 0, 0, -0.2f, 0};

TEST(LevelOfDetail, LargestCopyOnScreenIsTheNearest) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  Matrix4 moved = kIdentity;
  moved[14] = -1;  // the eye one unit further back
  struct Case {
    const char* what;
    Matrix4 modelview;
    std::vector<std::array<float, 3>> centres;
    float pixels;
  };
  // A sphere 0.1 across, 600 pixels tall: 300 pixels per unit at depth 1.
  const std::vector<Case> cases = {
      {"none", kIdentity, {}, 0},
      {"one at depth 1", kIdentity, {{0, 0, -1}}, 30},
      {"one at depth 2", kIdentity, {{0.5f, 0.3f, -2}}, 15},
      {"the nearest of three", kIdentity, {{0, 0, -3}, {0, 0, -1.5f}, {1, 0, -2}}, 20},
      {"through the modelview", moved, {{0, 0, -1}}, 15},
      {"reaching the eye's plane", kIdentity, {{0, 0, -2}, {0, 0, -0.05f}}, inf},
      {"behind the eye", kIdentity, {{0, 0, 1}}, inf},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(largestProjectedDiameter(c.modelview, kRightAngle, 600, c.centres, 0.1f), c.pixels)
        << c.what;
}

TEST(LevelOfDetail, LowOnlyWhileTheViewMovesAndCopiesStaySmall) {
  struct Case {
    bool moving;
    float pixels;
    Detail detail;
  };
  const std::vector<Case> cases = {
      {false, 10, Detail::Full},
      {false, 500, Detail::Full},
      {true, 10, Detail::Low},
      {true, kLowDetailLargestPixels, Detail::Low},
      {true, kLowDetailLargestPixels + 0.5f, Detail::Full},
      {true, std::numeric_limits<float>::infinity(), Detail::Full},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detailFor(c.moving, c.pixels), c.detail) << c.moving << " " << c.pixels;
}

}  // namespace
}  // namespace korvo::render
