/*
 * Builds a complete PNG in memory. encodePng prefixes each pixel row with a filter byte, wraps the
 * rows in a zlib stream, and hands that stream to chunk, which frames it with a length and a CRC.
 * Two checksums are nested: adler32 covers the rows inside the stream, crc32 the finished chunk
 * around it.
 */
#include "tools/assetgen/png_writer.h"

#include <array>
#include <string_view>

namespace korvo::assetgen {

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourRgba = 6;
constexpr uint8_t kNoFilter = 0;
constexpr size_t kStoredBlockMax = 65535;
constexpr uint8_t kZlibHeader[] = {0x78, 0x01};  // deflate, 32 KiB window, no preset dictionary
constexpr uint32_t kAdlerModulus = 65521;

// Most significant byte first, the order of PNG fields and of the zlib trailer: 258 becomes 00 00
// 01 02.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the CRC also covers the four type letters, so an empty
// chunk still has a CRC over its type.
void chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets a caller pass an earlier result as crc and continue over the
  // next bytes.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    a = (a + data[i]) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> encodePng(const Picture& picture) {
  const size_t width = static_cast<size_t>(picture.width());
  const size_t height = static_cast<size_t>(picture.height());
  const std::vector<uint8_t> rgba = picture.bytes();
  // Each row starts with its filter byte.
  std::vector<uint8_t> rows;
  rows.reserve(height * (1 + 4 * width));
  for (size_t y = 0; y < height; ++y) {
    rows.push_back(kNoFilter);
    rows.insert(rows.end(), rgba.begin() + static_cast<long>(y * 4 * width),
                rgba.begin() + static_cast<long>((y + 1) * 4 * width));
  }
  std::vector<uint8_t> zlib(std::begin(kZlibHeader), std::end(kZlibHeader));
  // The at == 0 test lets empty input still produce one final block. A 256 x 256 picture has
  // 262400 row bytes: four full blocks and a last one of 260.
  for (size_t at = 0; at < rows.size() || at == 0; at += kStoredBlockMax) {
    const size_t n = std::min(kStoredBlockMax, rows.size() - at);
    const bool last = at + n >= rows.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<uint8_t>(n & 0xFF));
    zlib.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, low byte first: 260 is written as 04 01 FB
    // FE.
    zlib.push_back(static_cast<uint8_t>(~n & 0xFF));
    zlib.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    zlib.insert(zlib.end(), rows.begin() + static_cast<long>(at), rows.begin() + static_cast<long>(at + n));
    if (last) break;
  }
  put32(zlib, adler32(rows.data(), rows.size()));

  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {kBitDepth, kColourRgba, 0, 0, 0});
  std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", zlib);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace korvo::assetgen
