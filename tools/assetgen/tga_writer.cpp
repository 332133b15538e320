/*
 * Turns a picture into a complete TGA file image in memory and, as a separate step, puts bytes on
 * disk. Encoding writes an 18-byte header, gathers the texels in file order, then walks that list
 * once, choosing at each position between a run packet and a raw packet.
 */
#include "tools/assetgen/tga_writer.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace korvo::assetgen {

namespace {

constexpr uint8_t kRleTrueColour = 10;
constexpr size_t kMaxPacket = 128;

using Pixel = std::array<uint8_t, 4>;  // B, G, R, A as the file stores them

void putWord(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> encodeTga(const Picture& picture, bool withAlpha) {
  std::vector<uint8_t> out;
  out.push_back(0);  // no ID field
  out.push_back(0);  // no colour map
  out.push_back(kRleTrueColour);
  out.insert(out.end(), 5, 0);
  putWord(out, 0);  // X origin
  putWord(out, 0);  // Y origin: the first stored row is the bottom one
  putWord(out, static_cast<unsigned>(picture.width()));
  putWord(out, static_cast<unsigned>(picture.height()));
  out.push_back(withAlpha ? 32 : 24);
  out.push_back(withAlpha ? 8 : 0);

  const std::vector<uint8_t> rgba = picture.bytes();
  std::vector<Pixel> pixels;
  pixels.reserve(rgba.size() / 4);
  for (int y = picture.height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width(); ++x) {
      const size_t i = (static_cast<size_t>(y) * picture.width() + x) * 4;
      // Without alpha the fourth byte is fixed, so texels that differ in alpha alone still count
      // as equal and form runs.
      pixels.push_back({rgba[i + 2], rgba[i + 1], rgba[i], withAlpha ? rgba[i + 3] : uint8_t{255}});
    }
  }

  const size_t bytesPerPixel = withAlpha ? 4 : 3;
  const auto putPixel = [&](const Pixel& p) { out.insert(out.end(), p.begin(), p.begin() + bytesPerPixel); };
  size_t i = 0;
  while (i < pixels.size()) {
    size_t run = 1;
    while (i + run < pixels.size() && run < kMaxPacket && pixels[i + run] == pixels[i]) ++run;
    if (run >= 2) {
      // The top bit marks a run and the low seven hold the count minus one: 5 equal pixels give
      // 0x84, and kMaxPacket gives 0xFF.
      out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      putPixel(pixels[i]);
      i += run;
      continue;
    }
    // Raw packet: up to the next pair of equal pixels.
    size_t raw = 1;
    // For B C D D the raw packet takes B and C and stops, leaving the pair to a run packet.
    while (i + raw < pixels.size() && raw < kMaxPacket &&
           !(i + raw + 1 < pixels.size() && pixels[i + raw] == pixels[i + raw + 1])) {
      ++raw;
    }
    out.push_back(static_cast<uint8_t>(raw - 1));
    for (size_t k = 0; k < raw; ++k) putPixel(pixels[i + k]);
    i += raw;
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing comes first so the handle is released even after a short write; an error reported by
  // the close also counts as failure.
  return std::fclose(file) == 0 && ok;
}

}  // namespace korvo::assetgen
