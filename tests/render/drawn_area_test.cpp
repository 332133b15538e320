// Where a frame drew: clip points to pixel rectangles, and the tiles and
// depth rectangles of a drawn area.
#include "client/render/drawn_area.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace korvo::render {
namespace {

constexpr int kW = 100;
constexpr int kH = 60;

struct TouchCase {
  const char* what;
  std::vector<ClipPoint> corners;
  std::optional<PixelRect> expected;
};

TEST(TouchedPixels, GivesTheBoxOfTheProjectionsWithAPixelOfMargin) {
  const std::vector<TouchCase> cases = {
      // NDC (0, 0) is pixel (50, 30); w = 2 halves the spread.
      {"a box in view", {{0, 0, 0, 1}, {0.2f, 0.5f, 0, 1}}, PixelRect{49, 29, 62, 47}},
      {"the same box twice as far", {{0, 0, 0, 2}, {0.4f, 1.0f, 0, 2}}, PixelRect{49, 29, 62, 47}},
      {"clamped to the window", {{-3, -3, 0, 1}, {0.5f, 3, 0, 1}}, PixelRect{0, 0, 77, kH}},
      {"wholly right of the window", {{1.5f, 0, 0, 1}, {2, 0.5f, 0, 1}}, std::nullopt},
      {"all nearer than the near plane", {{0, 0, -2, 1}, {0.1f, 0.1f, -3, 1}}, std::nullopt},
      {"all behind the eye", {{0, 0, -1, -1}, {1, 1, -2, -2}}, std::nullopt},
      {"through the eye plane", {{0, 0, 0.5f, 1}, {0, 0, -1, -0.5f}}, PixelRect{0, 0, kW, kH}},
      {"no corners", {}, std::nullopt},
  };
  for (const TouchCase& c : cases) {
    EXPECT_EQ(touchedPixels(c.corners, kW, kH), c.expected) << c.what;
  }
}

TEST(DrawnArea, MarksTilesAndJoinsThemAlongRows) {
  DrawnArea area;
  area.reset(kW, kH);                   // 13 x 8 tiles of 8, the last column 4 wide and the last row 4 high
  area.note({3, 3, 20, 5}, false);      // tiles 0..2 of row 0
  area.note({17, 2, 30, 4}, false);     // tiles 2..3 of row 0, joining the run
  area.note({97, 57, 200, 90}, false);  // the corner tile, clamped
  area.note({-5, -5, -1, -1}, false);   // outside: nothing
  EXPECT_TRUE(area.tileDrawn(3, 0));
  EXPECT_FALSE(area.tileDrawn(4, 0));
  EXPECT_EQ(area.colourRuns(), (std::vector<PixelRect>{{0, 0, 32, 8}, {96, 56, kW, kH}}));
  EXPECT_TRUE(area.depthRects().empty());

  area.reset(kW, kH);
  EXPECT_TRUE(area.colourRuns().empty());
}

TEST(DrawnArea, JoinsRunsOfTheSameSpanUpwardsIntoBoxes) {
  DrawnArea area;
  area.reset(kW, kH);
  area.note({0, 0, 16, 24}, false);    // three rows of the same span: one box
  area.note({40, 8, 48, 16}, false);   // alone in its row
  area.note({40, 16, 56, 24}, false);  // wider above it: a box of its own
  EXPECT_EQ(area.colourBoxes(), (std::vector<PixelRect>{{0, 0, 16, 24}, {40, 8, 48, 16}, {40, 16, 56, 24}}));
  EXPECT_EQ(area.colourRuns().size(), 5u);
}

TEST(DrawnArea, KeepsDepthRectanglesUntilTooManyThenTheirBox) {
  DrawnArea area;
  area.reset(kW, kH);
  for (int i = 0; i < static_cast<int>(DrawnArea::kMaxDepthRects); ++i) area.note({i, i, i + 2, i + 3}, true);
  EXPECT_EQ(area.depthRects().size(), DrawnArea::kMaxDepthRects);
  EXPECT_EQ(area.depthRects()[1], (PixelRect{1, 1, 3, 4}));
  area.note({50, 40, 200, 45}, true);
  EXPECT_EQ(area.depthRects(), (std::vector<PixelRect>{{0, 0, kW, 45}}));
}

TEST(DrawnArea, HandsOutEachTileOnceAsItIsFirstDrawnOn) {
  DrawnArea live;
  live.reset(kW, kH);
  live.note({0, 0, 8, 8}, false);
  const std::vector<PixelRect> rects = {{4, 4, 20, 6}, {17, 0, 18, 1}};
  const DrawnArea fresh = live.takeNewTiles(rects);
  EXPECT_EQ(fresh.colourRuns(), (std::vector<PixelRect>{{8, 0, 24, 8}}));
  EXPECT_TRUE(live.tileDrawn(2, 0));
  EXPECT_TRUE(live.takeNewTiles(rects).colourRuns().empty());
}

TEST(DrawnItems, OnlyItemsThatChangedInPlaceOrLookAreRedrawn) {
  const DrawnItem title{1, {0, 40, 50, 60}};
  const DrawnItem clock{2, {80, 0, 100, 10}};
  const DrawnItem clockLater{3, {80, 0, 100, 10}};
  const DrawnItem clockMoved{2, {72, 0, 100, 10}};
  struct Case {
    const char* what;
    std::vector<DrawnItem> before, now;
    std::vector<PixelRect> redrawn;
  };
  const std::vector<Case> cases = {
      {"nothing changed", {title, clock}, {title, clock}, {}},
      // One run per row of tiles, rows from the bottom.
      {"the clock shows another second",
       {title, clock},
       {title, clockLater},
       {{80, 0, kW, 8}, {80, 8, kW, 16}}},
      {"the clock moved", {title, clock}, {title, clockMoved}, {{72, 0, kW, 8}, {72, 8, kW, 16}}},
      {"an item came",
       {title},
       {title, clock},
       {{80, 0, kW, 8}, {80, 8, kW, 16}, {0, 40, 56, 48}, {0, 48, 56, 56}, {0, 56, 56, kH}}},
  };
  for (const Case& c : cases) {
    DrawnArea area;
    area.reset(kW, kH);
    noteChangedItems(c.before, c.now, area);
    EXPECT_EQ(area.colourRuns(), c.redrawn) << c.what;
  }
}

}  // namespace
}  // namespace korvo::render
