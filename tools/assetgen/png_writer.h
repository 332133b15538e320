#pragma once
// A PNG writer for the desktop icon: 8-bit RGBA, one IDAT chunk whose zlib
// stream holds the rows in stored (uncompressed) deflate blocks, so it
// needs no compression library.

#include <cstdint>
#include <vector>

#include "tools/assetgen/picture.h"

namespace korvo::assetgen {

std::vector<uint8_t> encodePng(const Picture& picture);

// The CRC-32 of PNG chunks and the Adler-32 of zlib streams.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size);

}  // namespace korvo::assetgen
