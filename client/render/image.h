#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/render/load_result.h"

namespace korvo::render {

// A decoded picture: width x height pixels of R, G, B, A bytes, rows one after
// the other, row 0 first (the row OpenGL receives first, texture t = 0).
// Empty (0 x 0, no pixels) when nothing is loaded.
class Image {
 public:
  // Opens the TGA file at `path` (an asset name with backslashes or a native
  // path) and decodes it. On failure the image is empty and the result
  // holds the reason.
  LoadResult readTga(const std::string& path);

  // Decodes a TGA file held in memory. On failure the image is empty.
  LoadResult decodeTga(const std::uint8_t* data, std::size_t size);

  // Frees the pixels and sets the size to 0 x 0.
  void release();

  bool empty() const { return m_width == 0 || m_height == 0; }
  std::uint32_t width() const { return m_width; }
  std::uint32_t height() const { return m_height; }
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

 private:
  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
  std::vector<std::uint8_t> m_pixels;
};

}  // namespace korvo::render
