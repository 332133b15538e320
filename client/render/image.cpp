// TGA decoding, from file bytes to RGBA rows:
//  1. the 18-byte header is checked (true-colour only, raw type 2 or
//     run-length type 10, 16, 24 or 32 bits, non-zero size);
//  2. the ID field is skipped;
//  3. pixels are read in file order, raw or as run/raw packets, and each is
//     converted to R, G, B, A and written where the two origin fields put it:
//     a non-zero Y origin fills rows from the top down, a non-zero X origin
//     fills each row from the right.
#include "client/render/image.h"

#include <new>

#include "client/render/paths.h"

namespace korvo::render {

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kTypeRaw = 2;
constexpr std::uint8_t kTypeRle = 10;
constexpr std::uint8_t kRunFlag = 0x80;
constexpr std::uint8_t kPacketCountMask = 0x7F;
constexpr std::uint8_t kAttributeAlpha = 128;
constexpr std::uint8_t kOpaque = 255;
// Larger pictures are refused before anything is allocated (256 MiB of RGBA).
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Where the file's pixels go, in file order.
class PixelCursor {
 public:
  PixelCursor(std::uint8_t* buffer, std::uint32_t width, std::uint32_t height, bool fromTop, bool fromRight)
      : m_buffer(buffer), m_width(width), m_height(height), m_fromTop(fromTop), m_fromRight(fromRight) {
    startRow();
  }

  bool full() const { return m_row == m_height; }

  std::uint8_t* next() {
    std::uint8_t* out = m_rowStart + static_cast<std::ptrdiff_t>(m_column) * 4 * m_step;
    if (++m_column == m_width) {
      m_column = 0;
      ++m_row;
      if (!full()) {
        startRow();
      }
    }
    return out;
  }

 private:
  void startRow() {
    const std::uint32_t bufferRow = m_fromTop ? m_height - 1 - m_row : m_row;
    const std::uint32_t firstColumn = m_fromRight ? m_width - 1 : 0;
    m_rowStart = m_buffer + (static_cast<std::size_t>(bufferRow) * m_width + firstColumn) * 4;
    m_step = m_fromRight ? -1 : 1;
  }

  std::uint8_t* m_buffer;
  std::uint32_t m_width;
  std::uint32_t m_height;
  bool m_fromTop;
  bool m_fromRight;
  std::uint32_t m_row = 0;
  std::uint32_t m_column = 0;
  std::uint8_t* m_rowStart = nullptr;
  std::ptrdiff_t m_step = 1;
};

void convertPixel(const std::uint8_t* in, unsigned bytesPerPixel, std::uint8_t* out) {
  switch (bytesPerPixel) {
    case 4:
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = in[3];
      break;
    case 3:
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = kOpaque;
      break;
    default: {
      // 1 attribute bit, then 5 bits each of red, green and blue.
      const unsigned word = le16(in);
      out[0] = static_cast<std::uint8_t>(((word >> 10) & 0x1F) << 3);
      out[1] = static_cast<std::uint8_t>(((word >> 5) & 0x1F) << 3);
      out[2] = static_cast<std::uint8_t>((word & 0x1F) << 3);
      out[3] = (word & 0x8000) ? kAttributeAlpha : 0;
      break;
    }
  }
}

// The fields of the 18-byte header the decoder uses, and where the pixels
// start.
struct TgaHeader {
  std::uint8_t imageType = 0;
  std::uint16_t xOrigin = 0;
  std::uint16_t yOrigin = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  unsigned bytesPerPixel = 0;
  std::uint64_t pixelCount = 0;
  std::size_t dataStart = 0;
};

// Checks the header, and that the file can hold the pixels it announces.
LoadResult readHeader(const std::uint8_t* data, std::size_t size, TgaHeader& out) {
  if (size < kHeaderSize) {
    return LoadResult::failure("short header");
  }
  const std::uint8_t idLength = data[0];
  const std::uint8_t colourMapType = data[1];
  out.imageType = data[2];
  out.xOrigin = le16(data + 8);
  out.yOrigin = le16(data + 10);
  out.width = le16(data + 12);
  out.height = le16(data + 14);
  const std::uint8_t depth = data[16];

  out.pixelCount = std::uint64_t{out.width} * out.height;
  if (out.pixelCount == 0) {
    return LoadResult::failure("zero size");
  }
  if (colourMapType != 0) {
    return LoadResult::failure("colour-mapped pictures are not read");
  }
  if (out.imageType != kTypeRaw && out.imageType != kTypeRle) {
    return LoadResult::failure("image type " + std::to_string(out.imageType) + " is not read");
  }
  if (depth != 16 && depth != 24 && depth != 32) {
    return LoadResult::failure("pixel depth " + std::to_string(depth) + " is not read");
  }
  out.dataStart = kHeaderSize + idLength;
  if (out.dataStart > size) {
    return LoadResult::failure("ID field runs past the end");
  }
  out.bytesPerPixel = depth / 8u;

  // Refuse before allocating when the file cannot hold that many pixels:
  // raw data needs every pixel, run-length data at least one packet of
  // header and pixel per 128 pixels.
  const std::uint64_t remaining = size - out.dataStart;
  const std::uint64_t leastBytes = out.imageType == kTypeRaw
                                       ? out.pixelCount * out.bytesPerPixel
                                       : (out.pixelCount + 127) / 128 * (1 + out.bytesPerPixel);
  if (remaining < leastBytes) {
    return LoadResult::failure("data ends before the last pixel");
  }
  if (out.pixelCount > kMaxPixels) {
    return LoadResult::failure("picture too large");
  }
  return LoadResult::success();
}

// Raw pixels; the header check guarantees every one is present.
void decodeRaw(const std::uint8_t* data, unsigned bytesPerPixel, PixelCursor& cursor) {
  while (!cursor.full()) {
    convertPixel(data, bytesPerPixel, cursor.next());
    data += bytesPerPixel;
  }
}

// Run and raw packets from `pos` until every pixel is written.
LoadResult decodeRunLength(const std::uint8_t* data, std::size_t size, std::size_t pos,
                           unsigned bytesPerPixel, PixelCursor& cursor) {
  while (!cursor.full()) {
    if (pos >= size) {
      return LoadResult::failure("data ends before the last pixel");
    }
    const std::uint8_t packet = data[pos++];
    unsigned n = (packet & kPacketCountMask) + 1u;
    if (packet & kRunFlag) {
      if (size - pos < bytesPerPixel) {
        return LoadResult::failure("data ends before the last pixel");
      }
      std::uint8_t value[4];
      convertPixel(data + pos, bytesPerPixel, value);
      pos += bytesPerPixel;
      // A surplus beyond the last pixel is ignored.
      for (; n > 0 && !cursor.full(); --n) {
        std::uint8_t* out = cursor.next();
        out[0] = value[0];
        out[1] = value[1];
        out[2] = value[2];
        out[3] = value[3];
      }
    } else {
      for (; n > 0 && !cursor.full(); --n) {
        if (size - pos < bytesPerPixel) {
          return LoadResult::failure("data ends before the last pixel");
        }
        convertPixel(data + pos, bytesPerPixel, cursor.next());
        pos += bytesPerPixel;
      }
    }
  }
  return LoadResult::success();
}

}  // namespace

LoadResult Image::readTga(const std::string& path) {
  release();
  std::vector<std::uint8_t> bytes;
  const std::string native = assetFile(path);
  if (LoadResult read = readWholeFile(native, bytes); !read) {
    return read;
  }
  LoadResult decoded = decodeTga(bytes.data(), bytes.size());
  if (!decoded) {
    decoded.reason = native + ": " + decoded.reason;
  }
  return decoded;
}

void Image::release() {
  m_width = 0;
  m_height = 0;
  m_pixels = {};
}

LoadResult Image::decodeTga(const std::uint8_t* data, std::size_t size) {
  release();
  TgaHeader header;
  if (LoadResult r = readHeader(data, size, header); !r) {
    return r;
  }
  std::vector<std::uint8_t> pixels;
  try {
    pixels.resize(static_cast<std::size_t>(header.pixelCount) * 4);
  } catch (const std::bad_alloc&) {
    return LoadResult::failure("out of memory");
  }

  PixelCursor cursor(pixels.data(), header.width, header.height, header.yOrigin != 0, header.xOrigin != 0);
  if (header.imageType == kTypeRaw) {
    decodeRaw(data + header.dataStart, header.bytesPerPixel, cursor);
  } else if (LoadResult r = decodeRunLength(data, size, header.dataStart, header.bytesPerPixel, cursor); !r) {
    return r;
  }
  m_width = header.width;
  m_height = header.height;
  m_pixels = std::move(pixels);
  return LoadResult::success();
}

}  // namespace korvo::render
