#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/render/load_result.h"
#include "client/render/model_data.h"

namespace korvo::render {

// Parses a 3DS file held in memory into `out`: meshes converted to Y-up
// (x, z, -y), materials after the default one, texture coordinates multiplied
// by the scales of the groups' materials, and area-weighted vertex normals.
// Textures are not loaded. On failure `out` is empty.
LoadResult parse3ds(const std::uint8_t* data, std::size_t size, ModelData& out);

// Reads and parses the 3DS file at `path` (asset name or native path).
LoadResult read3dsFile(const std::string& path, ModelData& out);

// Recomputes the vertex normals of `mesh` from all its faces.
void computeNormals(Mesh& mesh);

}  // namespace korvo::render
