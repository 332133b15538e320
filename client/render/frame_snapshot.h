#pragma once
// The colour and depth of the back buffer kept in memory and written back
// in one step, so that a frame whose unchanging part was kept draws only
// what moves over it.

#include <cstdint>
#include <vector>

#include "client/render/drawn_area.h"

namespace korvo::render {

class FrameSnapshot {
 public:
  FrameSnapshot() = default;
  FrameSnapshot(const FrameSnapshot&) = delete;
  FrameSnapshot& operator=(const FrameSnapshot&) = delete;
  ~FrameSnapshot();

  // Reads the whole back buffer of a width x height window; false (and
  // nothing kept) for an empty window or when the memory is not there.
  bool take(int width, int height);
  // Writes what was taken over the back buffer, colour and depth alike,
  // from the lower-left corner; the GL state it changes is put back.
  void put() const;
  // As put(), on the pixels `area` holds only: the colour of its tiles and
  // the depth of its rectangles. Needs canPutInside(). A non-zero `mark`
  // becomes the stencil of those tiles.
  void putInside(const DrawnArea& area, int mark = 0) const;
  // The colour was also kept in a texture (the window fits one).
  bool canPutInside() const { return m_texture != 0; }
  void clear();
  bool taken() const { return !m_colour.empty(); }
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  void keepTexture();
  void putDepth(const PixelRect& rect) const;
  // Fills m_quads with the area's tiles, corners and texture coordinates.
  void makeTileQuads(const DrawnArea& area) const;
  void drawTileQuads() const;

  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint32_t> m_colour;  // BGRA bytes, bottom row first
  std::vector<float> m_depth;           // as floats, which write back exactly
  // The colour again as a texture of power-of-two sides, so that many
  // small pieces go back in one draw.
  unsigned int m_texture = 0;
  int m_textureWidth = 0;
  int m_textureHeight = 0;
  mutable std::vector<float> m_quads;  // x, y, s, t of each corner
};

}  // namespace korvo::render
