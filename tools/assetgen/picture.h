#pragma once
// An RGBA picture in floats, row 0 at the top as it is looked at, with the
// few drawing operations the generated textures and sheets need.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvo::assetgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Linear mix of two colours, t = 0 gives a.
Rgba mix(const Rgba& a, const Rgba& b, float t);

class Picture {
 public:
  Picture(int width, int height, Rgba fill = {});

  int width() const { return m_width; }
  int height() const { return m_height; }
  Rgba& at(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
  const Rgba& at(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

  // Paints `colour` over pixel (x, y) with coverage `cover` (0..1), source-over.
  void blend(int x, int y, const Rgba& colour, float cover);
  // Filled axis-aligned rectangle in pixel coordinates with soft edges.
  void fillRect(float x0, float y0, float x1, float y1, const Rgba& colour);
  // Filled disc with an anti-aliased rim.
  void fillDisc(float cx, float cy, float radius, const Rgba& colour);
  // Copies `source` with its top-left corner at (x, y), source-over.
  void paste(const Picture& source, int x, int y);

  // 8-bit R, G, B, A rows from the top, ready for a writer.
  std::vector<uint8_t> bytes() const;

 private:
  int m_width;
  int m_height;
  std::vector<Rgba> m_pixels;
};

}  // namespace korvo::assetgen
