#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/render/glyph_grid.h"
#include "client/render/load_result.h"

namespace korvo::render {

// Text from a glyph sheet: one texture and one display list per cell. Each
// list draws its cell as a cellWidth x cellHeight quad with its lower-left
// corner at the origin and then moves the pen by the advance along x.
class BitmapFont {
 public:
  BitmapFont() = default;
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;
  ~BitmapFont();

  // Loads the sheet at `path` and cuts it into columns x rows glyphs.
  // False (and no font) when the sheet cannot be loaded or its size does
  // not divide by the grid.
  bool build(const std::string& path, std::uint32_t columns, std::uint32_t rows, float advance);
  // As build, with the reason of a failure.
  LoadResult make(const std::string& path, std::uint32_t columns, std::uint32_t rows, float advance);

  // Binds the sheet and sets the list base so that byte c draws glyph
  // c - firstCode. Texturing is the caller's to enable.
  void select(int firstCode = 0) const;

  // Deletes the lists and the texture; nothing when unbuilt.
  void release();

  std::uint32_t glyphCount() const { return m_glyphCount; }
  unsigned int listBase() const { return m_listBase; }
  unsigned int texture() const { return m_texture; }
  const GlyphGrid& grid() const { return m_grid; }
  float advance() const { return m_advance; }

 private:
  std::uint32_t m_glyphCount = 0;
  float m_advance = 0;
  unsigned int m_listBase = 0;
  unsigned int m_texture = 0;
  GlyphGrid m_grid;
};

// Runs the lists of `count` glyph bytes relative to the current list base;
// the modelview moves by count x advance.
void drawText(const std::uint8_t* bytes, std::size_t count);
void drawText(std::string_view bytes);

}  // namespace korvo::render
