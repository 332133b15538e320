#pragma once
// The ids of the 3DS chunks the client reads (and the asset generator
// writes); every other chunk is skipped by its length.

#include <cstdint>

namespace korvo::render::chunk {

enum Id : std::uint16_t {
  kMain = 0x4D4D,
  kEditor = 0x3D3D,
  kMaterial = 0xAFFF,
  kMaterialName = 0xA000,
  kAmbient = 0xA010,
  kDiffuse = 0xA020,
  kSpecular = 0xA030,
  kShininess = 0xA040,
  kTransparency = 0xA050,
  kTextureMap = 0xA200,
  kMapFile = 0xA300,
  kMapUScale = 0xA354,
  kMapVScale = 0xA356,
  kNamedObject = 0x4000,
  kTriangleMesh = 0x4100,
  kVertexList = 0x4110,
  kFaceList = 0x4120,
  kFaceGroup = 0x4130,
  kMappingCoords = 0x4140,
  kColourFloat = 0x0010,
  kColour24 = 0x0011,
  kLinearColour24 = 0x0012,
  kLinearColourFloat = 0x0013,
  kIntPercentage = 0x0030,
  kFloatPercentage = 0x0031,
};

}  // namespace korvo::render::chunk
