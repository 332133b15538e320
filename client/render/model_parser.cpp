// 3DS reading, from file bytes to meshes and materials:
//  1. the file is a tree of chunks (16-bit id, 32-bit length that includes
//     the 6-byte header); the first chunk must be the main chunk;
//  2. each level reads its chunks in turn, handles the ids it knows and seeks
//     to each chunk's end; a chunk that ends beyond its parent ends the level;
//  3. materials fill the list after the default one; each triangle mesh of
//     a named object is read into a new mesh (vertices turned from Z-up to
//     Y-up, faces, mapping coordinates, face groups naming materials);
//  4. the finished data is checked (no index reaches the vertex count),
//     meshes and groups are put in reverse file order, texture coordinates
//     scaled by the groups' materials and vertex normals computed.
#include "client/render/model_parser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "client/render/chunk_ids.h"
#include "client/render/paths.h"

namespace korvo::render {

namespace {

using namespace chunk;

constexpr std::size_t kChunkHeaderSize = 6;
constexpr std::size_t kMaxStoredName = 127;  // bytes, the terminating zero included
constexpr float kShininessScale = 128.0f;
constexpr float kByteToUnit = 1.0f / 255.0f;
constexpr float kPercent = 0.01f;

struct Chunk {
  std::uint16_t id = 0;
  std::size_t end = 0;
};

LoadResult shortRead() { return LoadResult::failure("file ends inside a chunk"); }

// Sequential little-endian reads over the file bytes; positions beyond the
// end are allowed (as after a seek) and make every later read fail.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::size_t position() const { return m_pos; }
  void seek(std::size_t pos) { m_pos = pos; }
  bool has(std::size_t n) const { return m_pos <= m_size && m_size - m_pos >= n; }

  bool u8(std::uint8_t& v) {
    if (!has(1)) return false;
    v = m_data[m_pos++];
    return true;
  }
  bool u16(std::uint16_t& v) {
    if (!has(2)) return false;
    v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return true;
  }
  bool u32(std::uint32_t& v) {
    if (!has(4)) return false;
    v = static_cast<std::uint32_t>(m_data[m_pos]) | (static_cast<std::uint32_t>(m_data[m_pos + 1]) << 8) |
        (static_cast<std::uint32_t>(m_data[m_pos + 2]) << 16) |
        (static_cast<std::uint32_t>(m_data[m_pos + 3]) << 24);
    m_pos += 4;
    return true;
  }
  bool f32(float& v) {
    std::uint32_t bits = 0;
    if (!u32(bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
  }

  // Next chunk header of a level whose parent ends at parentEnd; false when
  // there is none. A length below the header size would never move the
  // reading forward, so it ends the level too.
  bool nextChunk(std::size_t parentEnd, Chunk& chunk) {
    const std::size_t start = m_pos;
    std::uint16_t id = 0;
    std::uint32_t length = 0;
    if (!u16(id) || !u32(length)) return false;
    if (length < kChunkHeaderSize) return false;
    const std::size_t end = start + length;
    if (end > parentEnd) return false;
    chunk = {id, end};
    return true;
  }

  // A stored name: at most 126 characters before the zero byte; the end of
  // the file also ends it.
  LoadResult storedName(std::string& out) {
    out.clear();
    std::uint8_t c = 0;
    for (std::size_t n = 1; u8(c); ++n) {
      if (c == 0) return LoadResult::success();
      if (n == kMaxStoredName) return LoadResult::failure("name longer than 126 characters");
      out.push_back(static_cast<char>(c));
    }
    return LoadResult::success();
  }

  void skipName() {
    std::uint8_t c = 1;
    while (c != 0 && u8(c)) {
    }
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

// Runs `handle` on every chunk of the level, seeking to each chunk's end.
template <typename Handler>
LoadResult chunkLoop(Reader& in, std::size_t parentEnd, Handler&& handle) {
  Chunk chunk;
  while (in.nextChunk(parentEnd, chunk)) {
    if (LoadResult r = handle(chunk); !r) return r;
    in.seek(chunk.end);
  }
  return LoadResult::success();
}

class Parser {
 public:
  Parser(const std::uint8_t* data, std::size_t size, ModelData& out) : m_in(data, size), m_out(out) {}

  LoadResult run() {
    m_out.materials.emplace_back();
    Chunk main;
    if (!m_in.nextChunk(std::numeric_limits<std::size_t>::max(), main) || main.id != kMain) {
      return LoadResult::failure("not a 3DS file (first chunk is not the main chunk)");
    }
    return chunkLoop(m_in, main.end,
                     [this](const Chunk& c) { return c.id == kEditor ? editor(c) : LoadResult::success(); });
  }

 private:
  LoadResult editor(const Chunk& parent) {
    return chunkLoop(m_in, parent.end, [this](const Chunk& c) {
      switch (c.id) {
        case kMaterial: m_out.materials.emplace_back(); return material(c);
        case kNamedObject: m_in.skipName(); return namedObject(c);
        default: return LoadResult::success();
      }
    });
  }

  LoadResult material(const Chunk& parent) {
    return chunkLoop(m_in, parent.end, [this](const Chunk& c) {
      Material& m = m_out.materials.back();
      switch (c.id) {
        case kMaterialName: return m_in.storedName(m.name);
        case kAmbient: return colour(c, m.ambient);
        case kDiffuse: return colour(c, m.diffuse);
        case kSpecular: return colour(c, m.specular);
        case kShininess: return percentage(c, m.shininess, kShininessScale);
        case kTransparency: return percentage(c, m.transparency, 1.0f);
        case kTextureMap: return textureMap(c, m);
        default: return LoadResult::success();
      }
    });
  }

  LoadResult textureMap(const Chunk& parent, Material& m) {
    return chunkLoop(m_in, parent.end, [this, &m](const Chunk& c) {
      switch (c.id) {
        case kMapFile: m.hasTextureMap = true; return m_in.storedName(m.textureFile);
        case kMapUScale: return m_in.f32(m.uScale) ? LoadResult::success() : shortRead();
        case kMapVScale: return m_in.f32(m.vScale) ? LoadResult::success() : shortRead();
        default: return LoadResult::success();
      }
    });
  }

  // The last recognised sub-chunk gives the colour; none keeps the old one.
  LoadResult colour(const Chunk& parent, Material::Colour& out) {
    return chunkLoop(m_in, parent.end, [this, &out](const Chunk& c) {
      if (c.id == kColourFloat || c.id == kLinearColourFloat) {
        float rgb[3];
        for (float& v : rgb) {
          if (!m_in.f32(v)) return shortRead();
        }
        out = {rgb[0], rgb[1], rgb[2], 1.0f};
      } else if (c.id == kColour24 || c.id == kLinearColour24) {
        std::uint8_t rgb[3];
        for (std::uint8_t& v : rgb) {
          if (!m_in.u8(v)) return shortRead();
        }
        out = {rgb[0] * kByteToUnit, rgb[1] * kByteToUnit, rgb[2] * kByteToUnit, 1.0f};
      }
      return LoadResult::success();
    });
  }

  // The last recognised sub-chunk gives the fraction, stored times `scale`;
  // none keeps the old value.
  LoadResult percentage(const Chunk& parent, float& out, float scale) {
    return chunkLoop(m_in, parent.end, [this, &out, scale](const Chunk& c) {
      if (c.id == kIntPercentage) {
        std::uint16_t v = 0;
        if (!m_in.u16(v)) return shortRead();
        out = static_cast<float>(v) * kPercent * scale;
      } else if (c.id == kFloatPercentage) {
        float v = 0;
        if (!m_in.f32(v)) return shortRead();
        out = v * scale;
      }
      return LoadResult::success();
    });
  }

  LoadResult namedObject(const Chunk& parent) {
    return chunkLoop(m_in, parent.end, [this](const Chunk& c) {
      if (c.id != kTriangleMesh) return LoadResult::success();
      m_out.meshes.emplace_back();
      return triangleMesh(c);
    });
  }

  LoadResult triangleMesh(const Chunk& parent) {
    return chunkLoop(m_in, parent.end, [this](const Chunk& c) {
      Mesh& mesh = m_out.meshes.back();
      switch (c.id) {
        case kVertexList: return vertexList(mesh);
        case kFaceList:
          if (LoadResult r = faceList(mesh); !r) return r;
          return chunkLoop(m_in, c.end, [this, &mesh](const Chunk& sub) {
            return sub.id == kFaceGroup ? faceGroup(mesh) : LoadResult::success();
          });
        case kMappingCoords: return mappingCoords(mesh);
        default: return LoadResult::success();
      }
    });
  }

  LoadResult vertexList(Mesh& mesh) {
    std::uint16_t count = 0;
    if (!m_in.u16(count)) return shortRead();
    if (count == 0) return LoadResult::failure("vertex list with no vertices");
    if (!m_in.has(std::size_t{count} * 12)) return shortRead();
    mesh.vertices.resize(std::size_t{count} * 3);
    mesh.normals.assign(std::size_t{count} * 3, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
      float x = 0, y = 0, z = 0;
      m_in.f32(x);
      m_in.f32(y);
      m_in.f32(z);
      mesh.vertices[i * 3] = x;
      mesh.vertices[i * 3 + 1] = z;
      mesh.vertices[i * 3 + 2] = -y;
    }
    mesh.vertexCount = count;
    return LoadResult::success();
  }

  LoadResult faceList(Mesh& mesh) {
    if (mesh.vertexCount == 0) return LoadResult::failure("face list before the vertex list");
    std::uint16_t count = 0;
    if (!m_in.u16(count)) return shortRead();
    if (count == 0) return LoadResult::failure("face list with no faces");
    if (!m_in.has(std::size_t{count} * 8)) return shortRead();
    mesh.faces.resize(std::size_t{count} * 3);
    for (std::size_t i = 0; i < count; ++i) {
      std::uint16_t flags = 0;
      m_in.u16(mesh.faces[i * 3]);
      m_in.u16(mesh.faces[i * 3 + 1]);
      m_in.u16(mesh.faces[i * 3 + 2]);
      m_in.u16(flags);
    }
    mesh.faceCount = count;
    return LoadResult::success();
  }

  LoadResult faceGroup(Mesh& mesh) {
    if (mesh.faceCount == 0) return LoadResult::failure("face group before the face list");
    std::string name;
    if (LoadResult r = m_in.storedName(name); !r) return r;
    std::uint16_t count = 0;
    if (!m_in.u16(count)) return shortRead();
    if (count == 0) return LoadResult::success();
    const auto& materials = m_out.materials;
    const auto found = std::find_if(materials.begin(), materials.end(),
                                    [&name](const Material& m) { return m.name == name; });
    if (found == materials.end()) {
      return LoadResult::failure("face group names unknown material \"" + name + "\"");
    }
    FaceGroup group;
    group.materialIndex = static_cast<std::uint16_t>(found - materials.begin());
    if (!m_in.has(std::size_t{count} * 2)) return shortRead();
    group.indices.reserve(std::size_t{count} * 3);
    for (std::size_t i = 0; i < count; ++i) {
      std::uint16_t face = 0;
      m_in.u16(face);
      if (face >= mesh.faceCount) return LoadResult::failure("face group names a missing face");
      const std::uint16_t* abc = &mesh.faces[std::size_t{face} * 3];
      group.indices.insert(group.indices.end(), abc, abc + 3);
    }
    group.indexCount = static_cast<std::uint32_t>(group.indices.size());
    mesh.groups.push_back(std::move(group));
    return LoadResult::success();
  }

  LoadResult mappingCoords(Mesh& mesh) {
    std::uint16_t count = 0;
    if (!m_in.u16(count)) return shortRead();
    if (mesh.vertexCount == 0 || count != mesh.vertexCount) {
      return LoadResult::failure("mapping coordinates do not match the vertex list");
    }
    if (!m_in.has(std::size_t{count} * 8)) return shortRead();
    mesh.texCoords.resize(std::size_t{count} * 2);
    for (float& v : mesh.texCoords) {
      m_in.f32(v);
    }
    return LoadResult::success();
  }

  Reader m_in;
  ModelData& m_out;
};

// A later vertex list may shrink a mesh after its faces or mapping
// coordinates were read, so the finished arrays are checked together.
LoadResult checkMeshes(const ModelData& data) {
  for (const Mesh& mesh : data.meshes) {
    const auto outOfRange = [&mesh](std::uint16_t i) { return i >= mesh.vertexCount; };
    if (std::any_of(mesh.faces.begin(), mesh.faces.end(), outOfRange)) {
      return LoadResult::failure("face names a vertex beyond the vertex list");
    }
    for (const FaceGroup& g : mesh.groups) {
      if (std::any_of(g.indices.begin(), g.indices.end(), outOfRange)) {
        return LoadResult::failure("face names a vertex beyond the vertex list");
      }
    }
    if (!mesh.texCoords.empty() && mesh.texCoords.size() != std::size_t{mesh.vertexCount} * 2) {
      return LoadResult::failure("mapping coordinates do not match the vertex list");
    }
  }
  return LoadResult::success();
}

// Each group multiplies the whole mesh's coordinates by its material's scales.
void scaleTexCoords(ModelData& data) {
  for (Mesh& mesh : data.meshes) {
    if (mesh.texCoords.empty()) continue;
    for (const FaceGroup& g : mesh.groups) {
      const Material& m = data.materials[g.materialIndex];
      for (std::size_t i = 0; i < mesh.texCoords.size(); i += 2) {
        mesh.texCoords[i] *= m.uScale;
        mesh.texCoords[i + 1] *= m.vScale;
      }
    }
  }
}

}  // namespace

void computeNormals(Mesh& mesh) {
  std::vector<float>& n = mesh.normals;
  const std::vector<float>& v = mesh.vertices;
  n.assign(v.size(), 0.0f);
  for (std::size_t f = 0; f + 2 < mesh.faces.size(); f += 3) {
    const std::size_t a = mesh.faces[f] * 3u, b = mesh.faces[f + 1] * 3u, c = mesh.faces[f + 2] * 3u;
    if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
    const float e1[3] = {v[b] - v[a], v[b + 1] - v[a + 1], v[b + 2] - v[a + 2]};
    const float e2[3] = {v[c] - v[a], v[c + 1] - v[a + 1], v[c + 2] - v[a + 2]};
    // Not normalised: larger triangles weigh more.
    const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
    for (const std::size_t i : {a, b, c}) {
      n[i] += cross[0];
      n[i + 1] += cross[1];
      n[i + 2] += cross[2];
    }
  }
  for (std::size_t i = 0; i + 2 < n.size(); i += 3) {
    const float length = std::sqrt(n[i] * n[i] + n[i + 1] * n[i + 1] + n[i + 2] * n[i + 2]);
    if (length > 0) {
      const float inv = 1.0f / length;
      n[i] *= inv;
      n[i + 1] *= inv;
      n[i + 2] *= inv;
    }
  }
}

LoadResult parse3ds(const std::uint8_t* data, std::size_t size, ModelData& out) {
  out = {};
  LoadResult r = Parser(data, size, out).run();
  if (r) r = checkMeshes(out);
  if (!r) {
    out = {};
    return r;
  }
  std::reverse(out.meshes.begin(), out.meshes.end());
  for (Mesh& mesh : out.meshes) {
    std::reverse(mesh.groups.begin(), mesh.groups.end());
  }
  scaleTexCoords(out);
  for (Mesh& mesh : out.meshes) {
    computeNormals(mesh);
  }
  return LoadResult::success();
}

LoadResult read3dsFile(const std::string& path, ModelData& out) {
  out = {};
  std::vector<std::uint8_t> bytes;
  const std::string native = assetFile(path);
  if (LoadResult r = readWholeFile(native, bytes); !r) return r;
  LoadResult r = parse3ds(bytes.data(), bytes.size(), out);
  if (!r) r.reason = native + ": " + r.reason;
  return r;
}

}  // namespace korvo::render
