/*
 * Collects vertices, faces and material groups into a single mesh. Every shape goes through
 * vertex, which applies the current placement, and triangle, which fixes the winding and files the
 * face under the current material. Both settings therefore affect only what is added after them,
 * and the placement must stay the same between creating vertices and joining them. take hands over
 * the finished mesh and comes last.
 */
#include "tools/assetgen/mesh_builder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace korvo::assetgen {

namespace {

// Vertex and face numbers are stored in 16 bits, so one limit serves both; the highest number
// given out is 65534.
constexpr size_t kMaxVertices = 65535;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Ends the program instead of returning, so the casts to uint16_t in vertex and triangle cannot
// wrap.
[[noreturn]] void tooLarge(const std::string& name) {
  std::fprintf(stderr, "assetgen: mesh %s passes 65535 vertices or faces\n", name.c_str());
  std::exit(1);
}

}  // namespace

Placement Placement::translate(Vec3 t) {
  Placement p;
  p.m[0][3] = t.x;
  p.m[1][3] = t.y;
  p.m[2][3] = t.z;
  return p;
}

// A negative factor mirrors; triangle detects that through the determinant.
Placement Placement::scale(Vec3 s) {
  Placement p;
  p.m[0][0] = s.x;
  p.m[1][1] = s.y;
  p.m[2][2] = s.z;
  return p;
}

// Positive angles turn +y towards +z; at 90 degrees (0,1,0) becomes (0,0,1).
Placement Placement::rotateX(float degrees) {
  const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
  Placement p;
  p.m[1][1] = c;
  p.m[1][2] = -s;
  p.m[2][1] = s;
  p.m[2][2] = c;
  return p;
}

// Positive angles turn +z towards +x, the same direction in which lathe and disc go round.
Placement Placement::rotateY(float degrees) {
  const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
  Placement p;
  p.m[0][0] = c;
  p.m[0][2] = s;
  p.m[2][0] = -s;
  p.m[2][2] = c;
  return p;
}

// Positive angles turn +x towards +y.
Placement Placement::rotateZ(float degrees) {
  const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
  Placement p;
  p.m[0][0] = c;
  p.m[0][1] = -s;
  p.m[1][0] = s;
  p.m[1][1] = c;
  return p;
}

Placement Placement::operator*(const Placement& inner) const {
  Placement out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The missing fourth row counts as 0 0 0 1, so only the last column adds this placement's
      // own translation. A translation by 1 times a scale by 2 takes x = 3 to 7; the other order
      // gives 8.
      float v = (c == 3) ? m[r][3] : 0.0f;
      for (int k = 0; k < 3; ++k) v += m[r][k] * inner.m[k][c];
      out.m[r][c] = v;
    }
  }
  return out;
}

Vec3 Placement::apply(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves translation out, since only the 3 x 3 part can mirror; scale({-1, 1, 1}) gives -1.
float Placement::determinant() const {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

MeshBuilder::MeshBuilder(std::string name) { m_mesh.name = std::move(name); }

void MeshBuilder::setMaterial(const std::string& material) { m_material = material; }

uint16_t MeshBuilder::vertex(Vec3 p, Vec2 uv) {
  if (m_mesh.positions.size() >= kMaxVertices) tooLarge(m_mesh.name);
  m_mesh.positions.push_back(m_placement.apply(p));
  m_mesh.uvs.push_back(uv);
  return static_cast<uint16_t>(m_mesh.positions.size() - 1);
}

void MeshBuilder::triangle(uint16_t a, uint16_t b, uint16_t c) {
  if (m_mesh.faces.size() >= kMaxVertices) tooLarge(m_mesh.name);
  // Mirroring reverses the winding, so swapping two corners keeps the visible side.
  if (m_placement.determinant() < 0) std::swap(b, c);
  if (m_mesh.groups.empty() || m_mesh.groups.back().material != m_material) {
    // Reuse the group of this material if one exists, so a mesh has one
    // group per material.
    FaceGroupData* found = nullptr;
    for (FaceGroupData& g : m_mesh.groups) {
      if (g.material == m_material) found = &g;
    }
    if (found == nullptr) {
      m_mesh.groups.push_back({m_material, {}});
    } else {
      // Moves the group to the end, where the next triangle of this material finds it without a
      // search. Group order can change as a result, but face numbers stay valid.
      std::swap(*found, m_mesh.groups.back());
    }
  }
  // Records the number the face is about to get, so this must run before the face is added.
  m_mesh.groups.back().faces.push_back(static_cast<uint16_t>(m_mesh.faces.size()));
  m_mesh.faces.push_back({a, b, c});
}

// Splits along a-c. Because no vertex is shared with other quads, neighbouring faces keep separate
// normals and look flat.
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ta, Vec2 tb, Vec2 tc, Vec2 td) {
  const uint16_t ia = vertex(a, ta), ib = vertex(b, tb), ic = vertex(c, tc), id = vertex(d, td);
  triangle(ia, ib, ic);
  triangle(ia, ic, id);
}

void MeshBuilder::box(Vec3 lo, Vec3 hi, bool inward, float uvPerUnit) {
  const Vec3 size = hi - lo;
  // With uvPerUnit 0.5, a face 4 wide and 2 high gets coordinates up to (2, 1).
  const auto tex = [&](float w, float h) {
    return uvPerUnit > 0 ? Vec2{w * uvPerUnit, h * uvPerUnit} : Vec2{1, 1};
  };
  struct Face {
    Vec3 a, b, c, d;
    float w, h;
  };
  // Corners run counter-clockwise seen from outside, with w along a-b and h along b-c. This holds
  // only if lo is below hi on every axis.
  const Face faces[6] = {
      {{hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, size.z, size.y},  // +x
      {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, size.z, size.y},  // -x
      {{lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, size.x, size.z},  // +y
      {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, size.x, size.z},  // -y
      {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, size.x, size.y},  // +z
      {{hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, size.x, size.y},  // -z
  };
  for (const Face& f : faces) {
    const Vec2 t = tex(f.w, f.h);
    if (inward) {
      // Reversing the corners turns the face inward, while each corner keeps the texture
      // coordinates it has outward.
      quad(f.d, f.c, f.b, f.a, {0, t.v}, {t.u, t.v}, {t.u, 0}, {0, 0});
    } else {
      quad(f.a, f.b, f.c, f.d, {0, 0}, {t.u, 0}, {t.u, t.v}, {0, t.v});
    }
  }
}

void MeshBuilder::lathe(const std::vector<ProfilePoint>& profile, int segments, float startDegrees,
                        bool seamless) {
  const auto columns = static_cast<size_t>(segments);
  // A ring has segments + 1 vertices (the last repeats the first so u can
  // reach 1); a point on the axis has one vertex per segment, in its middle.
  // Seamless, a ring has one vertex per segment and a point on the axis one
  // in all: fewer vertices to light, and no seam in the normals.
  std::vector<size_t> rowStart;
  for (const ProfilePoint& pp : profile) {
    rowStart.push_back(m_mesh.positions.size());
    const bool pole = pp.r <= 0;
    const size_t count = seamless ? (pole ? 1 : columns) : (pole ? columns : columns + 1);
    for (size_t j = 0; j < count; ++j) {
      const float u =
          (static_cast<float>(j) + (pole && !seamless ? 0.5f : 0.0f)) / static_cast<float>(segments);
      // The repeated last vertex uses the angle of the first, not a full turn, so rounding cannot
      // open a gap at the seam.
      const float a = radians(startDegrees) + 2.0f * std::numbers::pi_v<float> * (j == columns ? 0.0f : u);
      vertex({pp.r * std::sin(a), pp.y, pp.r * std::cos(a)}, {u, pp.v});
    }
  }
  const auto at = [&](size_t row, size_t col) {
    // Wraps the column after the last back to 0: with 8 segments, column 8 reads vertex 0.
    if (seamless) col = profile[row].r <= 0 ? 0 : col % columns;
    return static_cast<uint16_t>(rowStart[row] + col);
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const bool bottomPole = profile[i].r <= 0, topPole = profile[i + 1].r <= 0;
    for (size_t j = 0; j < columns; ++j) {
      // Two axis points in a row enclose no surface. Next to a single axis point a segment needs
      // one triangle, elsewhere two.
      if (bottomPole && topPole) continue;
      if (bottomPole) {
        triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
      } else if (topPole) {
        triangle(at(i, j), at(i, j + 1), at(i + 1, j));
      } else {
        triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
        triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
      }
    }
  }
}

void MeshBuilder::disc(float radius, float y, int segments) {
  const uint16_t centre = vertex({0, y, 0}, {0.5f, 0.5f});
  std::vector<uint16_t> rim;
  for (int j = 0; j < segments; ++j) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
    rim.push_back(vertex({radius * std::sin(a), y, radius * std::cos(a)},
                         {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}));
  }
  // The modulo joins the last rim vertex to the first. Going from +z towards +x makes the disc
  // face +y.
  for (int j = 0; j < segments; ++j)
    triangle(centre, rim[static_cast<size_t>(j)], rim[static_cast<size_t>((j + 1) % segments)]);
}

MeshData MeshBuilder::take() { return std::move(m_mesh); }

}  // namespace korvo::assetgen
