#pragma once
// Renders single characters of a font file into coverage maps with FreeType,
// at build time, for the glyph sheets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvo::assetgen {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  float advance = 0;
  std::vector<float> coverage;  // rows from the top, 0..1

  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return coverage[static_cast<size_t>(y) * width + x];
  }
};

class FontRaster {
 public:
  FontRaster();
  ~FontRaster();
  FontRaster(const FontRaster&) = delete;
  FontRaster& operator=(const FontRaster&) = delete;

  // Opens `path` at `pixelSize` pixels per em; false with a reason on stderr.
  bool open(const std::string& path, int pixelSize);
  // Narrows (below 1) or widens the glyphs rendered from now on.
  void setWidthScale(float scale);
  // The glyph of `sign`; an empty bitmap for a sign the font lacks.
  GlyphBitmap render(char32_t sign) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace korvo::assetgen
