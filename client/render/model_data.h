#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvo::render {

// The triangles of one mesh drawn with one material.
struct FaceGroup {
  std::uint16_t materialIndex = 0;     // index into the model's materials
  std::vector<std::uint16_t> indices;  // three vertex indices per triangle
  std::uint32_t indexCount = 0;        // indices.size()
};

// One triangle mesh, in the client's Y-up axes.
struct Mesh {
  std::uint16_t vertexCount = 0;
  std::vector<float> vertices;   // x, y, z per vertex
  std::vector<float> normals;    // unit x, y, z per vertex; (0, 0, 0) where unused
  std::vector<float> texCoords;  // u, v per vertex, or empty
  std::uint16_t faceCount = 0;
  std::vector<std::uint16_t> faces;  // a, b, c per triangle
  std::vector<FaceGroup> groups;     // reverse order of the file's groups
};

struct Material {
  using Colour = std::array<float, 4>;

  std::string name;  // at most 126 characters
  Colour ambient{0, 0, 0, 0};
  Colour diffuse{0, 0, 0, 0};
  Colour specular{0, 0, 0, 0};
  float shininess = 0;     // 0 to 128
  float transparency = 0;  // 0 to 1, kept but not drawn
  float uScale = 1.0f;
  float vScale = 1.0f;
  std::string textureFile;   // map file name as written in the model
  unsigned int texture = 0;  // texture name, valid when textureMade
  bool hasTextureMap = false;
  bool textureMade = false;

  bool textured() const { return hasTextureMap && textureMade; }
};

// What a model file holds: meshes in reverse file order, and the materials
// with the default material (empty name, all defaults) at index 0.
struct ModelData {
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
};

}  // namespace korvo::render
