#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/render/load_result.h"

namespace korvo::render {

// Asset names are written with backslashes ("modelos\fmorange.tga"); this
// turns one into the path the platform opens, with "/" for every "\".
std::string nativePath(const std::string& assetPath);

// The part of an asset path before its last backslash, or "" without one.
// Forward slashes are not separators in asset names.
std::string assetFolder(const std::string& assetPath);

// The native path of `fileName` inside the asset folder `folder` (which may be
// empty). When no file has exactly that name, a file of the folder whose name
// differs only in letter case is used instead; failing that, the exact name
// is returned so that opening it reports the missing file.
std::string resolveInFolder(const std::string& folder, const std::string& fileName);

// Reads a whole file (native path) into `bytes`.
LoadResult readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace korvo::render
