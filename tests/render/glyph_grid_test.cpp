/*
 * Checks how a glyph sheet is cut into equal cells and which texture rectangle a glyph index gets,
 * and separately the numbers of one perspective. makeGlyphGrid has to succeed and fill the grid
 * before glyphRect can read it.
 */
#include "client/render/glyph_grid.h"

#include <gtest/gtest.h>

#include "client/render/projection.h"

namespace korvo::render {
namespace {

TEST(GlyphGrid, CellsRunLeftToRightFromTheTop) {
  struct Case {
    std::uint32_t width, height, columns, rows, glyph;
    std::uint32_t cellWidth, cellHeight;
    GlyphRect rect;
  };
  // Glyph 9 of 8 columns is column 1 of row 1: u runs from 1/8 to 2/8, and as t grows upwards the
  // second row from the top spans 0.75 to 0.875.
  const Case cases[] = {
      {256, 256, 8, 8, 0, 32, 32, {0, 0.125f, 0.875f, 1}},
      {256, 256, 8, 8, 9, 32, 32, {0.125f, 0.25f, 0.75f, 0.875f}},
      {256, 256, 8, 8, 63, 32, 32, {0.875f, 1, 0, 0.125f}},
      {512, 256, 4, 4, 0, 128, 64, {0, 0.25f, 0.75f, 1}},
      {512, 256, 4, 4, 6, 128, 64, {0.5f, 0.75f, 0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    GlyphGrid grid;
    ASSERT_TRUE(makeGlyphGrid(c.width, c.height, c.columns, c.rows, grid));
    EXPECT_EQ(grid.cellWidth, c.cellWidth);
    EXPECT_EQ(grid.cellHeight, c.cellHeight);
    const GlyphRect r = glyphRect(grid, c.glyph);
    EXPECT_FLOAT_EQ(r.u0, c.rect.u0) << c.glyph;
    EXPECT_FLOAT_EQ(r.u1, c.rect.u1) << c.glyph;
    EXPECT_FLOAT_EQ(r.tBottom, c.rect.tBottom) << c.glyph;
    EXPECT_FLOAT_EQ(r.tTop, c.rect.tTop) << c.glyph;
  }
}

// 250 over 8 leaves 2 pixels, so no whole cell size exists; a count of zero is refused as well.
TEST(GlyphGrid, SheetsThatDoNotDivideAreRefused) {
  GlyphGrid grid;
  EXPECT_FALSE(makeGlyphGrid(250, 256, 8, 8, grid));
  EXPECT_FALSE(makeGlyphGrid(256, 250, 8, 8, grid));
  EXPECT_FALSE(makeGlyphGrid(256, 256, 0, 8, grid));
  EXPECT_FALSE(makeGlyphGrid(256, 256, 8, 0, grid));
}

TEST(Projection, ClientWindowGivesFortyFiveDegreesAndFourThirds) {
  const Perspective p = perspectiveFor(0.5f, 800, 600);
  EXPECT_DOUBLE_EQ(p.fovY, 45.0);
  EXPECT_NEAR(p.aspect, 1.3333, 1e-4);
  EXPECT_DOUBLE_EQ(p.zNear, 0.1);
  EXPECT_DOUBLE_EQ(p.zFar, 40.0);
}

}  // namespace
}  // namespace korvo::render
