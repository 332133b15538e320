#include "client/render/model.h"

#include <GL/gl.h>

#include <algorithm>

#include "client/render/drawn_area_gl.h"
#include "client/render/image.h"
#include "client/render/model_parser.h"
#include "client/render/paths.h"
#include "client/render/texture.h"

namespace korvo::render {

Model::~Model() { clear(); }

// Whatever was loaded before is dropped first, even if the new file then fails. A failure part way
// through the textures clears again, which deletes those already made.
LoadResult Model::read(const std::string& path) {
  clear();
  LoadResult r = read3dsFile(path, m_data);
  if (r) r = makeTextures(assetFolder(path));
  if (!r) {
    clear();
    return r;
  }
  for (const Mesh& mesh : m_data.meshes) m_bounds = enclose(m_bounds, boundingSphere(mesh.vertices));
  return r;
}

// Map names are joined to the model's folder rather than entering it, so the
// working directory never changes.
LoadResult Model::makeTextures(const std::string& folder) {
  for (Material& m : m_data.materials) {
    if (!m.hasTextureMap) continue;
    // The old texture goes before its name is overwritten, as nothing else here would delete it.
    if (m.textureMade) {
      deleteTexture(m.texture);
      m.textureMade = false;
    }
    if (m.textureFile.empty()) {
      return LoadResult::failure("material \"" + m.name + "\" has an empty map file name");
    }
    Image image;
    if (LoadResult r = image.readTga(resolveInFolder(folder, m.textureFile)); !r) return r;
    createTexture(image, m.texture);
    // Set only once the texture exists, so clear() deletes just the names that were really
    // created.
    m.textureMade = true;
  }
  return LoadResult::success();
}

void Model::clear() {
  ++s_changes;
  for (Material& m : m_data.materials) {
    if (m.textureMade) {
      deleteTexture(m.texture);
      m.textureMade = false;
    }
  }
  m_data = {};
  m_bounds = {};
  m_batches.clear();
  m_batchOffsets.clear();
  m_textureDetails.clear();
  deleteLists(m_meshLists);
  deleteLists(m_batchLists);
}

void Model::deleteLists(std::vector<unsigned>& lists) {
  for (unsigned list : lists) {
    // 0 marks a slot whose list was not compiled.
    if (list != 0) glDeleteLists(list, 1);
  }
  lists.clear();
}

// A model out of sight (the earth behind the camera) would still cost every
// vertex its lighting and clipping on a software renderer.
bool Model::outOfSight() const {
  // Without bounds nothing can be ruled out, so the model counts as visible.
  if (m_bounds.empty()) return false;
  Matrix4 modelview{}, projection{};
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  // The product takes model coordinates straight to clip space, so the caller's matrices must be
  // loaded before draw().
  return outsideViewVolume(multiply(projection, modelview), m_bounds);
}

// The cube around the bounding sphere, moved by `offset`.
void Model::noteDrawn(const std::array<float, 3>& offset) const {
  if (!notingDrawn() || m_bounds.empty()) return;
  std::array<float, 3> low{}, high{};
  for (size_t i = 0; i < 3; ++i) {
    // On one axis, centre 1, offset 2 and radius 0.5 give a box from 2.5 to 3.5.
    low[i] = m_bounds.centre[i] + offset[i] - m_bounds.radius;
    high[i] = m_bounds.centre[i] + offset[i] + m_bounds.radius;
  }
  noteDrawnBox(low, high);
}

void Model::draw() const {
  if (outOfSight()) return;
  noteDrawn({0, 0, 0});
  drawGroups(nullptr);
}

// Copies are noted on every call, even when the batches are reused, and no copy is tested for
// visibility.
void Model::drawAtEach(std::span<const std::array<float, 3>> offsets) const {
  if (offsets.empty()) return;
  for (const std::array<float, 3>& offset : offsets) noteDrawn(offset);
  // The comparison is exact and in order: the same offsets in another order rebuild the batches,
  // while an unchanged set keeps both the batches and their compiled lists.
  if (!std::equal(offsets.begin(), offsets.end(), m_batchOffsets.begin(), m_batchOffsets.end())) {
    placeBatches(offsets);
  }
  drawGroups(&m_batches);
}

// Translation leaves normals alone, so each copy keeps the mesh's own; the
// vectors keep their storage, so a changed board allocates nothing once
// the first full one has been drawn.
void Model::placeBatches(std::span<const std::array<float, 3>> offsets) const {
  // The compiled lists hold the old copies' vertices and would go on drawing them at their former
  // places.
  deleteLists(m_batchLists);
  m_batchOffsets.assign(offsets.begin(), offsets.end());
  m_batches.resize(m_data.meshes.size());
  for (size_t k = 0; k < m_data.meshes.size(); ++k) {
    const Mesh& mesh = m_data.meshes[k];
    Batch& batch = m_batches[k];
    batch.vertices.clear();
    batch.normals.clear();
    batch.texCoords.clear();
    batch.groupIndices.resize(mesh.groups.size());
    for (std::vector<std::uint32_t>& indices : batch.groupIndices) indices.clear();
    for (size_t copy = 0; copy < offsets.size(); ++copy) {
      const std::array<float, 3>& at = offsets[copy];
      // Vertices are stored flat as x, y, z, so i % 3 picks the axis: i = 7 is the y of the third
      // vertex.
      for (size_t i = 0; i < mesh.vertices.size(); ++i)
        batch.vertices.push_back(mesh.vertices[i] + at[i % 3]);
      batch.normals.insert(batch.normals.end(), mesh.normals.begin(), mesh.normals.end());
      batch.texCoords.insert(batch.texCoords.end(), mesh.texCoords.begin(), mesh.texCoords.end());
      // Shifts a copy's indices past the vertices of the copies before it: with 100 vertices per
      // mesh, index 5 of copy 2 becomes 205. The sum is kept in 32 bits because many copies can
      // outgrow the mesh's own 16-bit indices.
      const auto base = static_cast<std::uint32_t>(copy * mesh.vertexCount);
      for (size_t g = 0; g < mesh.groups.size(); ++g) {
        const FaceGroup& group = mesh.groups[g];
        std::vector<std::uint32_t>& indices = batch.groupIndices[g];
        for (std::uint32_t i = 0; i < group.indexCount; ++i) indices.push_back(base + group.indices[i]);
      }
    }
  }
}

void Model::drawGroups(const std::vector<Batch>* batches) const {
  if (!m_useColor) glDisable(GL_COLOR_MATERIAL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  std::vector<unsigned>& lists = batches != nullptr ? m_batchLists : m_meshLists;
  size_t slot = 0;
  for (size_t k = 0; k < m_data.meshes.size(); ++k) {
    const Mesh& mesh = m_data.meshes[k];
    const Batch* batch = batches != nullptr ? &(*batches)[k] : nullptr;
    for (size_t g = 0; g < mesh.groups.size(); ++g) {
      const FaceGroup& group = mesh.groups[g];
      const Material& m = m_data.materials[group.materialIndex];
      // A textured material on a mesh without mapping coordinates is
      // drawn plain rather than from a missing array.
      const bool textured = m.textured() && !mesh.texCoords.empty();
      if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, batch != nullptr ? batch->texCoords.data() : mesh.texCoords.data());
      }
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse.data());
      glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular.data());
      glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
      if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m.texture);
        useTextureDetail(group.materialIndex);
      }
      drawGroupGeometry(mesh, batch, g, lists, slot++);
      if (textured) glDisable(GL_TEXTURE_2D);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  if (!m_useColor) glEnable(GL_COLOR_MATERIAL);
}

// The filter is set only when the detail changes, which a software
// renderer would otherwise take as a new state every frame.
void Model::useTextureDetail(size_t material) const {
  if (m_textureDetails.size() != m_data.materials.size())
    m_textureDetails.assign(m_data.materials.size(), Detail::Full);
  if (m_textureDetails[material] == s_textureDetail) return;
  m_textureDetails[material] = s_textureDetail;
  render::setTextureDetail(s_textureDetail);
}

void Model::drawGroupGeometry(const Mesh& mesh, const Batch* batch, size_t g, std::vector<unsigned>& lists,
                              size_t slot) const {
  if (lists.size() <= slot) lists.resize(slot + 1, 0);
  if (lists[slot] != 0) {
    glCallList(lists[slot]);
    return;
  }
  // The arrays are read while compiling, so the list holds the vertices
  // themselves; the texture coordinates go in only when their array is on.
  const GLuint list = glGenLists(1);
  // Compiling also draws, so the first call is not blank. If no list could be had, the arrays are
  // drawn directly and the slot stays 0, so the next draw tries again.
  if (list != 0) glNewList(list, GL_COMPILE_AND_EXECUTE);
  if (batch != nullptr) {
    const std::vector<std::uint32_t>& indices = batch->groupIndices[g];
    glVertexPointer(3, GL_FLOAT, 0, batch->vertices.data());
    glNormalPointer(GL_FLOAT, 0, batch->normals.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
  } else {
    const FaceGroup& group = mesh.groups[g];
    glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.indexCount), GL_UNSIGNED_SHORT,
                   group.indices.data());
  }
  if (list != 0) {
    glEndList();
    // Stored only after the list is complete; from then on the slot replays it without reading the
    // arrays.
    lists[slot] = list;
  }
}

}  // namespace korvo::render
