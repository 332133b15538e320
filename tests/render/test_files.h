#pragma once

// Small writers for the picture and model files the tests feed the loaders.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvo::render::testing {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

inline void putFloat(Bytes& b, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  put32(b, bits);
}

inline void putName(Bytes& b, const std::string& s) {
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
}

struct TgaHeader {
  std::uint8_t idLength = 0;
  std::uint8_t colourMapType = 0;
  std::uint8_t type = 2;
  std::uint16_t xOrigin = 0;
  std::uint16_t yOrigin = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t depth = 24;
  std::uint8_t descriptor = 0;
};

inline Bytes tgaHeader(const TgaHeader& h) {
  Bytes b;
  b.push_back(h.idLength);
  b.push_back(h.colourMapType);
  b.push_back(h.type);
  b.insert(b.end(), 5, 0);
  put16(b, h.xOrigin);
  put16(b, h.yOrigin);
  put16(b, h.width);
  put16(b, h.height);
  b.push_back(h.depth);
  b.push_back(h.descriptor);
  b.insert(b.end(), h.idLength, 0xEE);
  return b;
}

// An uncompressed file; `pixels` are the file's pixel bytes in file order.
inline Bytes rawTga(TgaHeader h, const Bytes& pixels) {
  h.type = 2;
  Bytes b = tgaHeader(h);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// The run-length twin of rawTga: runs of equal pixels become run packets
// (crossing row ends freely), the rest raw packets.
inline Bytes rleTga(TgaHeader h, const Bytes& pixels) {
  h.type = 10;
  Bytes b = tgaHeader(h);
  const std::size_t bpp = h.depth / 8u;
  const std::size_t count = pixels.size() / bpp;
  const auto same = [&](std::size_t i, std::size_t j) {
    return std::memcmp(&pixels[i * bpp], &pixels[j * bpp], bpp) == 0;
  };
  std::size_t i = 0;
  while (i < count) {
    std::size_t run = 1;
    while (i + run < count && run < 128 && same(i, i + run)) ++run;
    if (run > 1) {
      b.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
      b.insert(b.end(), pixels.begin() + i * bpp, pixels.begin() + (i + 1) * bpp);
      i += run;
      continue;
    }
    std::size_t n = 1;
    while (i + n < count && n < 128 && !(i + n + 1 < count && same(i + n, i + n + 1))) ++n;
    b.push_back(static_cast<std::uint8_t>(n - 1));
    b.insert(b.end(), pixels.begin() + i * bpp, pixels.begin() + (i + n) * bpp);
    i += n;
  }
  return b;
}

// A 3DS chunk: id, length including the 6-byte header, then the body.
inline Bytes chunk(std::uint16_t id, const Bytes& body) {
  Bytes b;
  put16(b, id);
  put32(b, static_cast<std::uint32_t>(body.size() + 6));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

inline Bytes nameBody(const std::string& s) {
  Bytes b;
  putName(b, s);
  return b;
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A private folder under the system's temporary directory, removed on exit;
// the working directory is moved into it for the test's lifetime.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) {
    m_previous = std::filesystem::current_path();
    m_path =
        std::filesystem::temp_directory_path() / ("korvo_render_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
    std::filesystem::current_path(m_path);
  }
  ~ScratchDir() {
    std::filesystem::current_path(m_previous);
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_path;
};

}  // namespace korvo::render::testing
