// Feeds arbitrary bytes to the 3DS parser: it must fail or give meshes whose
// every index stays below the vertex count and whose arrays match it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "client/render/model_parser.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvo::render::ModelData model;
  if (!korvo::render::parse3ds(data, size, model)) {
    require(model.meshes.empty() && model.materials.empty());
    return 0;
  }
  require(!model.materials.empty());
  for (const auto& mesh : model.meshes) {
    const std::size_t n = mesh.vertexCount;
    require(mesh.vertices.size() == n * 3 && mesh.normals.size() == n * 3);
    require(mesh.texCoords.empty() || mesh.texCoords.size() == n * 2);
    require(mesh.faces.size() == std::size_t{mesh.faceCount} * 3);
    for (const auto& group : mesh.groups) {
      require(group.materialIndex < model.materials.size());
      require(group.indexCount == group.indices.size());
      for (auto i : group.indices) require(i < n);
    }
  }
  return 0;
}
