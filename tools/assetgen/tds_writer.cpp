/*
 * Serialises a model into nested chunks, each an id, a length and a payload, all little-endian.
 * encode3ds writes the materials first and then the meshes, whose face groups refer to materials
 * by name. The helpers append to one Writer, and a chunk's length is known only once its contents
 * are written, so each open needs a matching close, innermost first.
 */
#include "tools/assetgen/tds_writer.h"

#include "client/render/chunk_ids.h"

#include <cassert>
#include <cstring>
#include <string>

namespace korvo::assetgen {

namespace {

using namespace render::chunk;

class Writer {
 public:
  // Opens a chunk; its length is filled in by close().
  size_t open(uint16_t id) {
    word(id);
    // An offset rather than a pointer, since later appends may reallocate the buffer.
    const size_t at = m_out.size();
    dword(0);
    return at;
  }
  // The length runs from the chunk's id to the current end of the buffer; the 2 adds the id, which
  // lies before at. A chunk with one float gets 8 + 2 = 10. Closing a parent before its child
  // would leave the child's later bytes out of the parent's length.
  void close(size_t at) {
    const auto length = static_cast<uint32_t>(m_out.size() - at + 2);
    for (int i = 0; i < 4; ++i) m_out[at + i] = static_cast<uint8_t>(length >> (8 * i));
  }
  void word(uint16_t v) {
    m_out.push_back(static_cast<uint8_t>(v));
    m_out.push_back(static_cast<uint8_t>(v >> 8));
  }
  void dword(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Copies the bit pattern instead of converting the value: 1.0f is written as 00 00 80 3F.
  void real(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    dword(bits);
  }
  void name(const std::string& s) {
    m_out.insert(m_out.end(), s.begin(), s.end());
    m_out.push_back(0);
  }
  // Moves the buffer out, so call it last, after every chunk is closed.
  std::vector<uint8_t> take() { return std::move(m_out); }

 private:
  std::vector<uint8_t> m_out;
};

// Alpha is not written; a material's opacity travels in its transparency chunk.
void colourChunk(Writer& w, uint16_t id, const Rgba& c) {
  const size_t outer = w.open(id);
  const size_t inner = w.open(kColourFloat);
  w.real(c.r);
  w.real(c.g);
  w.real(c.b);
  w.close(inner);
  w.close(outer);
}

void percentChunk(Writer& w, uint16_t id, float fraction) {
  const size_t outer = w.open(id);
  const size_t inner = w.open(kFloatPercentage);
  w.real(fraction);
  w.close(inner);
  w.close(outer);
}

void material(Writer& w, const MaterialData& m) {
  assert(!m.name.empty() && m.name.size() <= 126);
  const size_t entry = w.open(kMaterial);
  const size_t name = w.open(kMaterialName);
  w.name(m.name);
  w.close(name);
  colourChunk(w, kAmbient, m.ambient);
  colourChunk(w, kDiffuse, m.diffuse);
  colourChunk(w, kSpecular, m.specular);
  percentChunk(w, kShininess, m.shininess);
  percentChunk(w, kTransparency, m.transparency);
  if (!m.texture.empty()) {
    const size_t map = w.open(kTextureMap);
    const size_t file = w.open(kMapFile);
    w.name(m.texture);
    w.close(file);
    for (uint16_t id : {kMapUScale, kMapVScale}) {
      const size_t scale = w.open(id);
      w.real(1.0f);
      w.close(scale);
    }
    w.close(map);
  }
  w.close(entry);
}

// Groups are matched to materials by name, and one textured match is enough. A group whose name
// matches no material counts as untextured.
bool drawsTexture(const ModelData& model, const MeshData& m) {
  for (const FaceGroupData& g : m.groups) {
    for (const MaterialData& mat : model.materials) {
      if (mat.name == g.material && !mat.texture.empty()) return true;
    }
  }
  return false;
}

// Vertex and face counts are stored as 16-bit words, hence the limit of 65535. Texture coordinates
// are per vertex, so there must be none or exactly one for each position.
void mesh(Writer& w, const MeshData& m, bool mapped) {
  assert(!m.positions.empty() && m.positions.size() <= 65535);
  assert(!m.faces.empty() && m.faces.size() <= 65535);
  assert(m.uvs.empty() || m.uvs.size() == m.positions.size());
  const size_t object = w.open(kNamedObject);
  w.name(m.name);
  const size_t tri = w.open(kTriangleMesh);

  const size_t verts = w.open(kVertexList);
  w.word(static_cast<uint16_t>(m.positions.size()));
  for (const Vec3& p : m.positions) {
    w.real(p.x);
    // Client (1, 2, 3) is stored as (1, -3, 2), which the loader's mapping turns back into (1, 2,
    // 3).
    w.real(-p.z);
    w.real(p.y);
  }
  w.close(verts);

  if (mapped && !m.uvs.empty()) {
    const size_t map = w.open(kMappingCoords);
    w.word(static_cast<uint16_t>(m.uvs.size()));
    for (const Vec2& t : m.uvs) {
      w.real(t.u);
      w.real(t.v);
    }
    w.close(map);
  }

  const size_t faces = w.open(kFaceList);
  w.word(static_cast<uint16_t>(m.faces.size()));
  for (const auto& f : m.faces) {
    w.word(f[0]);
    w.word(f[1]);
    w.word(f[2]);
    // Each face record ends with a flags word after its three vertex indices; no flags are set.
    w.word(0);
  }
  // Groups are written before the face list is closed because they are its subchunks. Their
  // entries are indices into the faces above, so the face order must not change.
  for (const FaceGroupData& g : m.groups) {
    if (g.faces.empty()) continue;
    const size_t group = w.open(kFaceGroup);
    w.name(g.material);
    w.word(static_cast<uint16_t>(g.faces.size()));
    for (uint16_t f : g.faces) w.word(f);
    w.close(group);
  }
  w.close(faces);

  w.close(tri);
  w.close(object);
}

}  // namespace

std::vector<uint8_t> encode3ds(const ModelData& model) {
  Writer w;
  const size_t main = w.open(kMain);
  const size_t editor = w.open(kEditor);
  for (const MaterialData& m : model.materials) material(w, m);
  for (const MeshData& m : model.meshes) mesh(w, m, drawsTexture(model, m));
  w.close(editor);
  w.close(main);
  return w.take();
}

}  // namespace korvo::assetgen
