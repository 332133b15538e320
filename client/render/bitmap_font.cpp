/*
 * Turns a sheet of glyphs into a texture with one display list per glyph, and draws text by
 * calling those lists. make builds them, select binds the texture and records the font in
 * g_selected, and drawText takes its measurements from that font, so select comes before drawing.
 * drawText can also note the area it covers and leave out glyphs whose tiles are not being drawn,
 * while moving the pen as if they had been.
 */
#include "client/render/bitmap_font.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "client/render/drawn_area_gl.h"
#include "client/render/image.h"
#include "client/render/texture.h"

namespace korvo::render {

namespace {

// The font whose lists the list base points at, for noting drawn text.
const BitmapFont* g_selected = nullptr;

}  // namespace

// Once a font is built, releasing it makes GL calls, so the context must still be current.
BitmapFont::~BitmapFont() { release(); }

bool BitmapFont::build(const std::string& path, std::uint32_t columns, std::uint32_t rows, float advance) {
  return make(path, columns, rows, advance).ok;
}

LoadResult BitmapFont::make(const std::string& path, std::uint32_t columns, std::uint32_t rows,
                            float advance) {
  // Releasing first lets one object be built again, and a failure further down leaves it empty.
  release();
  Image sheet;
  if (LoadResult r = sheet.readTga(path); !r) return r;
  GlyphGrid grid;
  if (!makeGlyphGrid(sheet.width(), sheet.height(), columns, rows, grid)) {
    return LoadResult::failure(path + ": sheet size does not divide into the glyph grid");
  }
  createTexture(sheet, m_texture);
  sheet.release();

  const std::uint32_t count = columns * rows;
  m_listBase = glGenLists(static_cast<GLsizei>(count));
  if (m_listBase == 0) {
    // The texture is deleted here because m_glyphCount is still 0, and release would return before
    // reaching it.
    deleteTexture(m_texture);
    return LoadResult::failure(path + ": no display lists left");
  }
  const auto w = static_cast<GLfloat>(grid.cellWidth);
  const auto h = static_cast<GLfloat>(grid.cellHeight);
  for (std::uint32_t g = 0; g < count; ++g) {
    const GlyphRect r = glyphRect(grid, g);
    glNewList(m_listBase + g, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(r.u0, r.tBottom);
    glVertex2f(0, 0);
    glTexCoord2f(r.u1, r.tBottom);
    glVertex2f(w, 0);
    glTexCoord2f(r.u1, r.tTop);
    glVertex2f(w, h);
    glTexCoord2f(r.u0, r.tTop);
    glVertex2f(0, h);
    glEnd();
    // The move is part of the list, so each glyph leaves the matrix where the next one starts.
    glTranslatef(advance, 0, 0);
    glEndList();
  }
  m_grid = grid;
  m_advance = advance;
  // Set only after everything is built, since release takes a nonzero count as the sign that there
  // are lists and a texture to delete.
  m_glyphCount = count;
  return LoadResult::success();
}

void BitmapFont::select(int firstCode) const {
  g_selected = this;
  glBindTexture(GL_TEXTURE_2D, m_texture);
  // glCallLists adds each byte to this base: with firstCode 32, byte 65 calls list m_listBase +
  // 33. If the subtraction wraps below zero, the unsigned addition wraps it back.
  glListBase(m_listBase - static_cast<GLuint>(firstCode));
}

void BitmapFont::release() {
  // Keeps drawText from using a font that is gone.
  if (g_selected == this) g_selected = nullptr;
  if (m_glyphCount == 0) return;
  glDeleteLists(m_listBase, static_cast<GLsizei>(m_glyphCount));
  deleteTexture(m_texture);
  m_glyphCount = 0;
  m_listBase = 0;
}

void drawText(const std::uint8_t* bytes, std::size_t count) {
  if (notingDrawn() && g_selected != nullptr && count > 0) {
    // The glyph quads from the pen to the last one's far edge.
    const GlyphGrid& grid = g_selected->grid();
    // The last glyph counts with its full cell, not its advance: 3 glyphs with advance 10 and
    // cells 16 wide cover 2 * 10 + 16 = 36. Setting the low bit keeps the hash from being 0.
    noteDrawnBox({0, 0, 0},
                 {static_cast<float>(count - 1) * g_selected->advance() + static_cast<float>(grid.cellWidth),
                  static_cast<float>(grid.cellHeight), 0},
                 hashBytes(bytes, count) | 1);
  }
  // With no font recorded there are no measurements to choose glyphs by, so the whole text goes to
  // the current list base.
  if (g_selected == nullptr) {
    glCallLists(static_cast<GLsizei>(count), GL_UNSIGNED_BYTE, bytes);
    return;
  }
  // A glyph not drawn moves the pen as its list would.
  const float advance = g_selected->advance();
  if (drawingNothing()) {
    for (std::size_t i = 0; i < count; ++i) glTranslatef(advance, 0, 0);
    return;
  }
  const GlyphGrid& grid = g_selected->grid();
  const std::vector<bool> shown = glyphsOnDrawnTiles(count, advance, static_cast<float>(grid.cellWidth),
                                                     static_cast<float>(grid.cellHeight));
  // When no glyph is hidden, a single call draws the whole text.
  if (std::find(shown.begin(), shown.end(), false) == shown.end()) {
    glCallLists(static_cast<GLsizei>(count), GL_UNSIGNED_BYTE, bytes);
    return;
  }
  // Drawn and skipped glyphs move the pen by the same advance, so the visible ones keep their
  // places.
  for (std::size_t i = 0; i < count; ++i) {
    if (shown[i])
      glCallLists(1, GL_UNSIGNED_BYTE, &bytes[i]);
    else
      glTranslatef(advance, 0, 0);
  }
}

void drawText(std::string_view bytes) {
  drawText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace korvo::render
