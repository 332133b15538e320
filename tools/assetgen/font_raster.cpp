/*
 * Keeps one FreeType library and at most one open face behind a private struct, so users of the
 * header need no FreeType headers. A face must be opened before anything can be drawn; until then
 * the width scale is ignored and rendering gives an empty bitmap. The scale belongs to the face,
 * so opening another font drops it and it has to be set again.
 */
#include "tools/assetgen/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace korvo::assetgen {

struct FontRaster::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

FontRaster::FontRaster() : m_impl(std::make_unique<Impl>()) {}

FontRaster::~FontRaster() {
  // The face goes first, because closing the library frees the faces it still holds.
  if (m_impl->face != nullptr) FT_Done_Face(m_impl->face);
  if (m_impl->library != nullptr) FT_Done_FreeType(m_impl->library);
}

bool FontRaster::open(const std::string& path, int pixelSize) {
  if (m_impl->library == nullptr && FT_Init_FreeType(&m_impl->library) != 0) {
    std::fprintf(stderr, "assetgen: FreeType does not start\n");
    return false;
  }
  if (m_impl->face != nullptr) {
    FT_Done_Face(m_impl->face);
    m_impl->face = nullptr;
  }
  if (FT_New_Face(m_impl->library, path.c_str(), 0, &m_impl->face) != 0) {
    std::fprintf(stderr, "assetgen: cannot open font %s\n", path.c_str());
    return false;
  }
  if (FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    std::fprintf(stderr, "assetgen: font %s has no size %d\n", path.c_str(), pixelSize);
    return false;
  }
  return true;
}

void FontRaster::setWidthScale(float scale) {
  if (m_impl->face == nullptr) return;
  // FreeType takes 16.16 fixed point, where 0x10000 is 1: a scale of 0.5 becomes 32768, and
  // heights stay as they are.
  FT_Matrix matrix{static_cast<FT_Fixed>(scale * 65536.0f), 0, 0, 0x10000};
  FT_Set_Transform(m_impl->face, &matrix, nullptr);
}

GlyphBitmap FontRaster::render(char32_t sign) const {
  GlyphBitmap out;
  FT_Face face = m_impl->face;
  if (face == nullptr) return out;
  const FT_UInt index = FT_Get_Char_Index(face, sign);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return out;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  // Advances come in 1/64 pixel: 640 means 10 pixels.
  out.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      out.coverage[static_cast<size_t>(y) * out.width + x] = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
    }
  }
  return out;
}

}  // namespace korvo::assetgen
