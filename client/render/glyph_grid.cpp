/*
 * Cuts a glyph sheet into equal cells and turns a glyph number into its texture rectangle, which
 * divides by the column and row counts and so needs a grid that was cut successfully.
 */
#include "client/render/glyph_grid.h"

namespace korvo::render {

bool makeGlyphGrid(std::uint32_t width, std::uint32_t height, std::uint32_t columns, std::uint32_t rows,
                   GlyphGrid& out) {
  // The zero tests come first, so neither remainder divides by zero; a refusal leaves `out`
  // untouched.
  if (columns == 0 || rows == 0 || width % columns != 0 || height % rows != 0) return false;
  out.columns = columns;
  out.rows = rows;
  out.cellWidth = width / columns;
  out.cellHeight = height / rows;
  out.texWidth = static_cast<float>(out.cellWidth) / static_cast<float>(width);
  out.texHeight = static_cast<float>(out.cellHeight) / static_cast<float>(height);
  return true;
}

GlyphRect glyphRect(const GlyphGrid& grid, std::uint32_t glyph) {
  GlyphRect r;
  r.u0 = static_cast<float>(glyph % grid.columns) / static_cast<float>(grid.columns);
  r.u1 = r.u0 + grid.texWidth;
  // In an 8 x 8 grid glyph 30 is column 6, row 3: u0 is 0.75, tTop 0.625 and tBottom 0.5.
  r.tTop = 1.0f - static_cast<float>(glyph / grid.columns) / static_cast<float>(grid.rows);
  r.tBottom = r.tTop - grid.texHeight;
  return r;
}

}  // namespace korvo::render
