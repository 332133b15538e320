#pragma once
// Plain model data as the generator builds it: positions in the client's
// Y-up axes, counter-clockwise triangles seen from the visible side, and
// materials referred to by name from face groups.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/picture.h"

namespace korvo::assetgen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
struct Vec2 {
  float u = 0, v = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct MaterialData {
  std::string name;
  Rgba ambient;
  Rgba diffuse;
  Rgba specular;
  float shininess = 0;     // fraction of the full 128
  float transparency = 0;  // fraction
  std::string texture;     // file name beside the model, empty for none
};

// An opaque grey of brightness v.
inline Rgba grey(float v) { return {v, v, v, 1}; }
// A material that takes its colour from the texture `file`.
inline MaterialData textured(const char* name, const std::string& file, float specular = 0.05f,
                             float shininess = 0.05f) {
  return {name, grey(1.0f), grey(0.95f), grey(specular), shininess, 0, file};
}

struct FaceGroupData {
  std::string material;
  std::vector<uint16_t> faces;
};

struct MeshData {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;  // empty, or one per position
  std::vector<std::array<uint16_t, 3>> faces;
  std::vector<FaceGroupData> groups;
};

struct ModelData {
  std::vector<MaterialData> materials;
  std::vector<MeshData> meshes;
};

}  // namespace korvo::assetgen
