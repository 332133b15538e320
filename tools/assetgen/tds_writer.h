#pragma once
// Serialises ModelData as a 3DS file holding only what the client reads:
//   1. main chunk 0x4D4D holding the editor chunk 0x3D3D;
//   2. one material entry 0xAFFF per material: name, ambient, diffuse and
//      specular colours (float triples), shininess and transparency (float
//      percentages) and, for textured ones, a texture map with its file
//      name and u/v scale 1;
//   3. one named object 0x4000 per mesh with a triangle mesh 0x4100: vertex
//      list, mapping coordinates (only when a group draws a texture), face
//      list and its face material groups.
// Positions go from the client's Y-up axes to the file's Z-up axes, the
// inverse of the loader's (x, y, z) -> (x, z, -y).

#include <cstdint>
#include <vector>

#include "tools/assetgen/model_data.h"

namespace korvo::assetgen {

std::vector<uint8_t> encode3ds(const ModelData& model);

}  // namespace korvo::assetgen
