#pragma once
// Writes pictures as run-length-encoded true-colour TGA files (image type 10),
// 24 bits without alpha or 32 bits with it, bottom row first (both origin
// fields 0), which is the layout the client's decoder turns into a texture
// whose t = 1 is the picture's top.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/picture.h"

namespace korvo::assetgen {

std::vector<uint8_t> encodeTga(const Picture& picture, bool withAlpha);

// Writes `bytes` to `path`; false when the file cannot be written.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace korvo::assetgen
