#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/render/level_of_detail.h"
#include "client/render/load_result.h"
#include "client/render/model_data.h"
#include "client/render/view_volume.h"

namespace korvo::render {

// A 3DS model ready to draw: meshes in Y-up axes with normals, materials
// with their textures made. Owns those textures. OpenGL must be current
// when it is loaded, cleared, drawn or destroyed.
class Model {
 public:
  Model() = default;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
  ~Model();

  // Reads the file at `path` ("modelos\board.3DS"); map files resolve in
  // the folder before the path's last backslash. A failure leaves the model
  // empty and the result holds the reason.
  LoadResult read(const std::string& path);

  // Deletes every texture and empties the meshes and materials.
  void clear();

  // Draws every face group with its material under the current matrices;
  // nothing when the model lies wholly outside the view.
  void draw() const;
  // As draw() once at each offset added to the current modelview, as one
  // indexed draw per face group over copies of the meshes placed at the
  // offsets (a board full of stones is one model many times). The copies
  // are kept and made again only when the offsets change.
  void drawAtEach(std::span<const std::array<float, 3>> offsets) const;

  // When set, ambient and diffuse follow the current colour (tinted,
  // translucent stones); specular and shininess stay the material's.
  void setUseColor(bool flag) { m_useColor = flag; }

  // The detail every model's textures are drawn in from now on (full at
  // first): low while the view moves.
  static void setTextureDetail(Detail detail) { s_textureDetail = detail; }

  bool empty() const { return m_data.meshes.empty() && m_data.materials.empty(); }
  // How many times any model was read or cleared: a picture made of models
  // is out of date once this moves.
  static std::uint64_t changes() { return s_changes; }
  const std::vector<Mesh>& meshes() const { return m_data.meshes; }
  const std::vector<Material>& materials() const { return m_data.materials; }
  // The sphere around every mesh, in the model's coordinates.
  const BoundingSphere& bounds() const { return m_bounds; }

 private:
  LoadResult makeTextures(const std::string& folder);
  bool outOfSight() const;
  void noteDrawn(const std::array<float, 3>& offset) const;
  // A mesh's arrays repeated at each offset of the last drawAtEach.
  struct Batch {
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<float> texCoords;
    std::vector<std::vector<std::uint32_t>> groupIndices;  // per face group
  };
  void placeBatches(std::span<const std::array<float, 3>> offsets) const;
  // Every face group with its material, from the meshes' own arrays or,
  // given `batches` (one per mesh), from those.
  void drawGroups(const std::vector<Batch>* batches) const;
  // Sends one face group's triangles: from its display list, compiled on
  // first use so the driver keeps the vertices and does not copy the
  // arrays again every frame.
  void drawGroupGeometry(const Mesh& mesh, const Batch* batch, size_t group, std::vector<unsigned>& lists,
                         size_t slot) const;
  // Gives the bound texture of `material` the detail of the moment.
  void useTextureDetail(size_t material) const;
  static void deleteLists(std::vector<unsigned>& lists);

  static inline std::uint64_t s_changes = 0;
  static inline Detail s_textureDetail = Detail::Full;

  ModelData m_data;
  BoundingSphere m_bounds;
  bool m_useColor = false;
  mutable std::vector<Batch> m_batches;
  mutable std::vector<std::array<float, 3>> m_batchOffsets;
  // Display lists of the face groups in drawing order, 0 until compiled:
  // the meshes' own, and those of the placed copies.
  mutable std::vector<unsigned> m_meshLists;
  mutable std::vector<unsigned> m_batchLists;
  // The detail each material's texture was last drawn in.
  mutable std::vector<Detail> m_textureDetails;
};

}  // namespace korvo::render
