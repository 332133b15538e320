#pragma once
// Builds one mesh from shapes: boxes with flat faces, surfaces of revolution
// with smooth ones, flat quads and discs. Vertices pass through the current
// placement (rotation, scale, translation); a mirroring placement flips the
// winding back so the visible side stays counter-clockwise.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/model_data.h"

namespace korvo::assetgen {

// A 3 x 4 affine placement, applied as m * (p, 1).
struct Placement {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Placement translate(Vec3 t);
  static Placement scale(Vec3 s);
  static Placement rotateX(float degrees);
  static Placement rotateY(float degrees);
  static Placement rotateZ(float degrees);
  Placement operator*(const Placement& inner) const;  // this after inner
  Vec3 apply(Vec3 p) const;
  float determinant() const;
};

// One point of a profile turned about the y axis: radius r at height y,
// texture v along the profile.
struct ProfilePoint {
  float r = 0;
  float y = 0;
  float v = 0;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name);

  void setMaterial(const std::string& material);
  void setPlacement(const Placement& placement) { m_placement = placement; }
  const Placement& placement() const { return m_placement; }

  uint16_t vertex(Vec3 p, Vec2 uv = {});
  void triangle(uint16_t a, uint16_t b, uint16_t c);
  // Quad a-b-c-d counter-clockwise from its visible side, own vertices.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ta = {0, 0}, Vec2 tb = {1, 0}, Vec2 tc = {1, 1},
            Vec2 td = {0, 1});
  // Axis-aligned box between lo and hi; inward = true shows the inside.
  // Each face maps the texture once, scaled by uvPerUnit when it is not 0.
  void box(Vec3 lo, Vec3 hi, bool inward = false, float uvPerUnit = 0);
  // Surface of revolution about the y axis; the profile runs bottom to top
  // (or outer to inner on a flat top) so that its outside is visible.
  // Shared vertices give smooth normals; u wraps once around. A seamless
  // surface (for untextured ones) closes its rings without repeating a
  // vertex and puts one vertex on the axis.
  void lathe(const std::vector<ProfilePoint>& profile, int segments, float startDegrees = 0,
             bool seamless = false);
  // Flat disc facing +y at height y.
  void disc(float radius, float y, int segments);

  size_t vertexCount() const { return m_mesh.positions.size(); }
  MeshData take();

 private:
  std::string m_material;
  Placement m_placement;
  MeshData m_mesh;
};

}  // namespace korvo::assetgen
