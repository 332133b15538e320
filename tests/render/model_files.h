#pragma once

// Builders for the chunks of small 3DS files.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/render/test_files.h"

namespace korvo::render::testing {

using Vec3 = std::array<float, 3>;
using Tri = std::array<std::uint16_t, 3>;

inline Bytes vertexList(const std::vector<Vec3>& vs) {
  Bytes b;
  put16(b, static_cast<unsigned>(vs.size()));
  for (const Vec3& v : vs) {
    for (float f : v) putFloat(b, f);
  }
  return chunk(0x4110, b);
}

inline Bytes faceList(const std::vector<Tri>& faces, const Bytes& subChunks = {}) {
  Bytes b;
  put16(b, static_cast<unsigned>(faces.size()));
  for (const Tri& t : faces) {
    for (auto i : t) put16(b, i);
    put16(b, 7);  // flags, ignored
  }
  b.insert(b.end(), subChunks.begin(), subChunks.end());
  return chunk(0x4120, b);
}

inline Bytes faceGroup(const std::string& material, const std::vector<std::uint16_t>& faces) {
  Bytes b = nameBody(material);
  put16(b, static_cast<unsigned>(faces.size()));
  for (auto f : faces) put16(b, f);
  return chunk(0x4130, b);
}

inline Bytes mapping(const std::vector<std::pair<float, float>>& uv) {
  Bytes b;
  put16(b, static_cast<unsigned>(uv.size()));
  for (auto [u, v] : uv) {
    putFloat(b, u);
    putFloat(b, v);
  }
  return chunk(0x4140, b);
}

// A named object holding one triangle mesh made of `parts`.
inline Bytes meshObject(const std::string& name, std::initializer_list<Bytes> parts) {
  return chunk(0x4000, cat({nameBody(name), chunk(0x4100, cat(parts))}));
}

inline Bytes material(std::initializer_list<Bytes> parts) { return chunk(0xAFFF, cat(parts)); }

inline Bytes materialName(const std::string& name) { return chunk(0xA000, nameBody(name)); }

inline Bytes colour24(std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return chunk(id, chunk(0x0011, {r, g, b}));
}

inline Bytes floats(std::initializer_list<float> values) {
  Bytes body;
  for (float f : values) putFloat(body, f);
  return body;
}

inline Bytes colourFloat(std::uint16_t id, float r, float g, float b) {
  return chunk(id, chunk(0x0010, floats({r, g, b})));
}

inline Bytes intPercentage(std::uint16_t id, unsigned value) {
  Bytes body;
  put16(body, value);
  return chunk(id, chunk(0x0030, body));
}

inline Bytes floatChunk(std::uint16_t id, float value) {
  Bytes body;
  putFloat(body, value);
  return chunk(id, body);
}

// A texture map with its file name and optional u and v scales.
inline Bytes textureMap(const std::string& file, std::initializer_list<Bytes> scales = {}) {
  return chunk(0xA200, cat({chunk(0xA300, nameBody(file)), cat(scales)}));
}

// A whole file: the main chunk around an editor chunk around `parts`.
inline Bytes modelFile(std::initializer_list<Bytes> parts) {
  return chunk(0x4D4D, chunk(0x3D3D, cat(parts)));
}

// One triangle on vertices 0, 1, 2 with a group of `materialName`.
inline Bytes triangleObject(const std::string& name, const std::string& materialName) {
  return meshObject(name, {vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                           faceList({{0, 1, 2}}, faceGroup(materialName, {0}))});
}

}  // namespace korvo::render::testing
