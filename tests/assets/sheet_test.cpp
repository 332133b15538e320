// The glyph sheets and sprites as the client cuts and samples them: sizes
// that divide into the fonts' grids, signs upright in the cells the labels
// use, title tiles that join, buttons with a visible highlight.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "client/render/asset_names.h"
#include "client/render/glyph_grid.h"
#include "client/render/glyph_map.h"
#include "tests/assets/asset_files.h"

namespace korvo::assets_test {
namespace {

// Alpha of the pixel `x` pixels right of a cell's left edge and `y` pixels
// below its top edge, located the way the client's texture coordinates do.
class Sheet {
 public:
  Sheet(std::string_view file, uint32_t columns, uint32_t rows) : m_image(loadPicture(file)) {
    m_ok = render::makeGlyphGrid(m_image.width(), m_image.height(), columns, rows, m_grid);
  }
  bool ok() const { return m_ok; }
  const render::GlyphGrid& grid() const { return m_grid; }
  const render::Image& image() const { return m_image; }

  const uint8_t* pixel(uint32_t cell, uint32_t x, uint32_t y) const {
    const render::GlyphRect r = render::glyphRect(m_grid, cell);
    const auto column = static_cast<uint32_t>(std::lround(r.u0 * m_image.width())) + x;
    // Buffer row 0 is t = 0; the cell's top edge is at tTop.
    const auto topRow = static_cast<uint32_t>(std::lround(r.tTop * m_image.height()));
    const uint32_t row = topRow - 1 - y;
    return &m_image.pixels()[(static_cast<size_t>(row) * m_image.width() + column) * 4];
  }
  uint8_t alpha(uint32_t cell, uint32_t x, uint32_t y) const { return pixel(cell, x, y)[3]; }

  // Sum of alpha over the cell's columns [x0, x1) and rows [y0, y1).
  double ink(uint32_t cell, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) const {
    double sum = 0;
    for (uint32_t y = y0; y < y1; ++y) {
      for (uint32_t x = x0; x < x1; ++x) sum += alpha(cell, x, y) / 255.0;
    }
    return sum;
  }

 private:
  render::Image m_image;
  render::GlyphGrid m_grid;
  bool m_ok = false;
};

TEST(OrangeSheetTest, CutsIntoCellsOfThirtyTwoPixels) {
  const Sheet sheet(assets::kOrangeFont, render::kOrangeColumns, render::kOrangeRows);
  ASSERT_TRUE(sheet.ok());
  EXPECT_EQ(sheet.grid().cellWidth, 32u);
  EXPECT_EQ(sheet.grid().cellHeight, 32u);
}

TEST(OrangeSheetTest, EverySignHasInkWithinItsAdvanceAndTheSpaceHasNone) {
  const Sheet sheet(assets::kOrangeFont, render::kOrangeColumns, render::kOrangeRows);
  ASSERT_TRUE(sheet.ok());
  constexpr uint32_t kAdvance = 25;
  for (uint32_t cell = 0; cell < render::kOrangeCellCount; ++cell) {
    const char32_t sign = render::kOrangeCells[cell];
    const double all = sheet.ink(cell, 0, 32, 0, 32);
    if (sign == U' ' || sign == 0) {
      EXPECT_EQ(all, 0.0) << "cell " << cell;
      continue;
    }
    EXPECT_GT(all, 3.0) << "cell " << cell << " is blank";
    // Past the advance the next glyph is drawn; only the rim's shadow may reach it.
    EXPECT_LT(sheet.ink(cell, kAdvance + 2, 32, 0, 32), 0.5)
        << "cell " << cell << " spills into its neighbour";
    // A filtered neighbour quad reads the first texels across its edge.
    EXPECT_LT(sheet.ink(cell, 0, 3, 0, 32), 0.5) << "cell " << cell << " has ink at its left edge";
  }
}

TEST(OrangeSheetTest, SignsStandUprightOnACommonBaseline) {
  const Sheet sheet(assets::kOrangeFont, render::kOrangeColumns, render::kOrangeRows);
  ASSERT_TRUE(sheet.ok());
  // The decimal point sits low, the colon has two dots, a comma hangs lower
  // than the point, and accented capitals carry ink above the plain ones.
  const uint32_t point = render::kDecimalPointCell;
  EXPECT_GT(sheet.ink(point, 0, 32, 18, 32), 10 * sheet.ink(point, 0, 32, 0, 16) + 1);
  const uint32_t colon = render::kColonCell;
  EXPECT_GT(sheet.ink(colon, 0, 32, 8, 16), 2.0);
  EXPECT_GT(sheet.ink(colon, 0, 32, 18, 26), 2.0);
  const uint32_t e = static_cast<uint32_t>(render::glyphCell(U'E'));
  const uint32_t eAcute = static_cast<uint32_t>(render::glyphCell(U'É'));
  EXPECT_LT(sheet.ink(e, 0, 32, 0, 5), 0.5);
  EXPECT_GT(sheet.ink(eAcute, 0, 32, 0, 5), 2.0);
  const uint32_t comma = static_cast<uint32_t>(render::glyphCell(U','));
  EXPECT_GT(sheet.ink(comma, 0, 32, 27, 32), sheet.ink(point, 0, 32, 27, 32) + 1);
  // A small letter stands lower than its capital, and a descender hangs
  // below the baseline where the capitals end.
  const auto cell = [](char32_t sign) { return static_cast<uint32_t>(render::glyphCell(sign)); };
  EXPECT_GT(sheet.ink(cell(U'X'), 0, 32, 4, 9), 2.0);
  EXPECT_LT(sheet.ink(cell(U'x'), 0, 32, 4, 9), 0.5);
  EXPECT_LT(sheet.ink(cell(U'P'), 0, 32, 27, 32), 0.5);
  EXPECT_GT(sheet.ink(cell(U'p'), 0, 32, 27, 32), 2.0);
}

TEST(TitleSheetTest, TilesJoinIntoOneLogoWithoutSeams) {
  const Sheet sheet(assets::kTitleFont, 4, 4);
  ASSERT_TRUE(sheet.ok());
  constexpr uint32_t kAdvance = 55;
  const uint32_t cell = sheet.grid().cellWidth;
  ASSERT_GE(cell, kAdvance);
  const uint32_t height = sheet.grid().cellHeight;
  for (uint32_t tile = 0; tile < 8; ++tile) {
    EXPECT_GT(sheet.ink(tile, 0, kAdvance, 0, height), 50.0) << "tile " << tile << " is blank";
    // Drawn 55 apart, anything right of that would be covered twice.
    EXPECT_EQ(sheet.ink(tile, kAdvance, cell, 0, height), 0.0) << "tile " << tile;
  }
  for (uint32_t tile = 8; tile < 16; ++tile) EXPECT_EQ(sheet.ink(tile, 0, cell, 0, height), 0.0);
  // Where one tile ends the next one goes on: the last column of a tile and
  // the first of the next differ no more than neighbouring columns do.
  for (uint32_t tile = 0; tile + 1 < 8; ++tile) {
    double seam = 0, inside = 0;
    for (uint32_t y = 0; y < height; ++y) {
      seam += std::abs(sheet.alpha(tile, kAdvance - 1, y) - sheet.alpha(tile + 1, 0, y));
      inside += std::abs(sheet.alpha(tile, kAdvance - 2, y) - sheet.alpha(tile, kAdvance - 1, y));
    }
    EXPECT_LE(seam, 2 * inside + 255 * 3) << "seam after tile " << tile;
  }
}

TEST(ButtonSheetTest, EightButtonsEachWithABrighterHighlight) {
  const Sheet sheet(assets::kButtonFont, 4, 4);
  ASSERT_TRUE(sheet.ok());
  EXPECT_EQ(sheet.grid().cellWidth, 64u) << "buttons are drawn at 64 x 64 pixels";
  EXPECT_EQ(sheet.grid().cellHeight, 64u);
  const auto light = [&](uint32_t cell) {
    double sum = 0;
    for (uint32_t y = 0; y < 64; ++y) {
      for (uint32_t x = 0; x < 64; ++x) {
        const uint8_t* p = sheet.pixel(cell, x, y);
        sum += (p[0] + p[1] + p[2]) / 3.0 * p[3] / 255.0;
      }
    }
    return sum;
  };
  for (uint32_t button = 0; button < 5; ++button) {
    EXPECT_GT(light(2 * button), 64 * 64 * 10.0) << "button " << button;
    EXPECT_GT(light(2 * button + 1), light(2 * button) * 1.05) << "highlight of button " << button;
  }
  // The five symbols (undo, pass, count, replay, hint) differ from one another.
  for (uint32_t a = 0; a < 5; ++a) {
    for (uint32_t b = a + 1; b < 5; ++b) {
      double diff = 0;
      for (uint32_t y = 0; y < 64; ++y) {
        for (uint32_t x = 0; x < 64; ++x)
          diff += std::abs(sheet.pixel(2 * a, x, y)[0] - sheet.pixel(2 * b, x, y)[0]);
      }
      EXPECT_GT(diff, 64 * 64 * 2.0) << "buttons " << a << " and " << b;
    }
  }
}

TEST(SpriteTest, GlowAndStarFadeToTransparentEdges) {
  for (std::string_view file : {assets::kSparkSprite, assets::kStarSprite}) {
    const render::Image image = loadPicture(file);
    ASSERT_FALSE(image.empty()) << file;
    const auto alpha = [&](uint32_t x, uint32_t y) {
      return image.pixels()[(static_cast<size_t>(y) * image.width() + x) * 4 + 3];
    };
    const uint32_t w = image.width(), h = image.height();
    EXPECT_GT(alpha(w / 2, h / 2), 200) << file;
    for (const auto& [x, y] :
         {std::pair{0u, 0u}, std::pair{w - 1, 0u}, std::pair{0u, h - 1}, std::pair{w - 1, h - 1}}) {
      EXPECT_EQ(alpha(x, y), 0) << file << " corner";
    }
  }
}

}  // namespace
}  // namespace korvo::assets_test
