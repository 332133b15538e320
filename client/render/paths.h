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

// The folder that holds modelos/, where every asset name is read from;
// empty (the default) for the working folder. Set once at start-up.
void setAssetRoot(const std::string& folder);
// The native path of an asset name inside the asset root.
std::string assetFile(const std::string& assetPath);
// The first of `folders` that holds a folder "modelos" ("" stands for the
// working folder), tidied (no "dir/.."); "" when none does.
std::string firstFolderWithAssets(const std::vector<std::string>& folders);

// Reads a whole file (native path) into `bytes`.
LoadResult readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace korvo::render
