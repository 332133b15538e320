#pragma once

#include <cstdint>

namespace korvo::render {

// A glyph sheet cut into columns x rows equal cells. Glyph g sits in column
// g mod columns and row g div columns, row 0 at the top of the picture.
struct GlyphGrid {
  std::uint32_t columns = 0;
  std::uint32_t rows = 0;
  std::uint32_t cellWidth = 0;  // pixels, also the drawn width in units
  std::uint32_t cellHeight = 0;
  float texWidth = 0;  // one cell in texture coordinates
  float texHeight = 0;
};

// Texture rectangle of one glyph; t grows upward, so tTop > tBottom.
struct GlyphRect {
  float u0 = 0;
  float u1 = 0;
  float tBottom = 0;
  float tTop = 0;
};

// Cuts a width x height sheet; false unless both sizes divide evenly by
// positive column and row counts.
bool makeGlyphGrid(std::uint32_t width, std::uint32_t height, std::uint32_t columns, std::uint32_t rows,
                   GlyphGrid& out);

GlyphRect glyphRect(const GlyphGrid& grid, std::uint32_t glyph);

}  // namespace korvo::render
