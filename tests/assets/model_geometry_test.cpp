// The geometry the client's drawing code relies on, measured on the
// generated models: the board's grid and surface height, stones resting on
// it, the lantern around the flame point, the room seen from inside and the
// universe spheres.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/render/asset_names.h"
#include "client/render/board_geometry.h"
#include "tests/assets/asset_files.h"

namespace korvo::assets_test {
namespace {

// The distance between the two outer lines, so the grid runs from -kW / 2 to kW / 2 on x and z; y
// points up.
constexpr float kW = render::kGridWidth;
constexpr float kH = render::kBoardHeight;

using Vec = std::array<float, 3>;

// The coordinates lie flat as x, y, z, so vertex 2 is read from floats 6, 7 and 8.
Vec vertex(const render::Mesh& m, uint16_t i) {
  return {m.vertices[3u * i], m.vertices[3u * i + 1], m.vertices[3u * i + 2]};
}
Vec sub(Vec a, Vec b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(Vec a, Vec b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The normal follows the winding: corners that run counter-clockwise as seen by the viewer give a
// normal towards the viewer. A triangle without area divides 0 by 0, and the NaN that results
// fails the comparisons made on it.
struct Triangle {
  Vec a, b, c;
  Vec normal() const {
    const Vec n = cross(sub(b, a), sub(c, a));
    const float len = std::sqrt(dot(n, n));
    return {n[0] / len, n[1] / len, n[2] / len};
  }
  Vec centre() const {
    return {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
  }
};

// Triangles drawn with material `name` (every material when empty).
std::vector<Triangle> triangles(const render::ModelData& model, const std::string& name = "") {
  // The corners are copied out, so the result outlives the model, and callers may pass a temporary
  // one. A name that no material has gives an empty list.
  std::vector<Triangle> out;
  for (const render::Mesh& mesh : model.meshes) {
    for (const render::FaceGroup& g : mesh.groups) {
      if (!name.empty() && model.materials[g.materialIndex].name != name) continue;
      // Written as i + 2 < size, the condition holds for an empty group too and skips an
      // incomplete last triple.
      for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        out.push_back(
            {vertex(mesh, g.indices[i]), vertex(mesh, g.indices[i + 1]), vertex(mesh, g.indices[i + 2])});
      }
    }
  }
  return out;
}

// Starts inside out, so that the first point sets both corners. Without points, size is negative
// but mid is 0, so a centred middle alone does not prove that there was any geometry.
struct Box {
  Vec lo{1e9f, 1e9f, 1e9f};
  Vec hi{-1e9f, -1e9f, -1e9f};
  void add(Vec p) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  float size(int k) const { return hi[k] - lo[k]; }
  float mid(int k) const { return (hi[k] + lo[k]) / 2; }
};

Box bounds(const std::vector<Triangle>& tris) {
  Box box;
  for (const Triangle& t : tris) {
    box.add(t.a);
    box.add(t.b);
    box.add(t.c);
  }
  return box;
}

// Six times the enclosed volume; positive when the faces point outward.
float signedVolume(const std::vector<Triangle>& tris) {
  float v = 0;
  // Each term is six times the signed volume of the tetrahedron from the origin to the triangle.
  // On a closed surface the parts outside the solid cancel, so it need not contain the origin.
  for (const Triangle& t : tris) v += dot(t.a, cross(t.b, t.c));
  return v;
}

// The line count picks the board file and gives the spacing; the stars are pairs of x line and z
// line.
struct BoardCase {
  int lines;
  std::vector<std::pair<int, int>> stars;  // 0-based line indices
};

class BoardGeometryTest : public testing::TestWithParam<BoardCase> {
 protected:
  std::string file() const { return std::string(assets::boardSet(GetParam().lines).board); }
};

TEST_P(BoardGeometryTest, LinesAreEvenlySpacedAndTheOuterOnesWApart) {
  const int n = GetParam().lines;
  const std::vector<Triangle> ink = triangles(loadModel(file()), "linhas");
  ASSERT_FALSE(ink.empty());
  // A line's triangles are long along one axis; their middle across it is
  // the line's position.
  std::set<long> alongZ, alongX;
  // A line drawn as a rectangle has two triangles, and each spans its full width, so both give the
  // same middle. Rounding to steps of 1e-5 makes them one entry in the set. A triangle long in z
  // belongs to a line at a fixed x, and the reverse.
  for (const Triangle& t : ink) {
    const Box b = bounds({t});
    if (b.size(2) > kW / 2) alongZ.insert(std::lround(b.mid(0) * 1e5));
    if (b.size(0) > kW / 2) alongX.insert(std::lround(b.mid(2) * 1e5));
  }
  for (const std::set<long>* positions : {&alongZ, &alongX}) {
    // A missing, doubled or shifted strip changes the count. Stopping here also keeps front() and
    // back() from being called on an empty list.
    ASSERT_EQ(positions->size(), static_cast<size_t>(n));
    const std::vector<long> at(positions->begin(), positions->end());
    EXPECT_NEAR(at.front() * 1e-5, -kW / 2, 2e-5);
    EXPECT_NEAR(at.back() * 1e-5, kW / 2, 2e-5);
    // n lines leave n - 1 gaps, so 9 lines stand kW / 8 apart. The tolerance is wider than for the
    // ends because two rounded positions enter each difference.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR((at[i] - at[i - 1]) * 1e-5, kW / (n - 1), 3e-5);
  }
}

TEST_P(BoardGeometryTest, StarPointsSitOnTheirIntersections) {
  const int n = GetParam().lines;
  const float spacing = kW / static_cast<float>(n - 1);
  std::vector<Vec> centres;
  for (const Triangle& t : triangles(loadModel(file()), "linhas")) {
    const Box b = bounds({t});
    if (b.size(0) > spacing / 2 || b.size(2) > spacing / 2) continue;  // part of a line
    const Vec c = t.centre();
    // A star point is made of several small triangles; centres closer than a third of the spacing
    // are taken as the same point, so each is kept once.
    const bool known = std::any_of(centres.begin(), centres.end(), [&](const Vec& s) {
      return std::hypot(s[0] - c[0], s[2] - c[2]) < spacing / 3;
    });
    if (!known) centres.push_back(c);
  }
  // With the count equal and each expected star found below, there is no room for an extra one.
  ASSERT_EQ(centres.size(), GetParam().stars.size());
  for (const auto& [i, j] : GetParam().stars) {
    // On the 9-line board, star 4, 4 gives -kW / 2 + 4 * kW / 8 = 0 on both axes, the centre.
    const float x = -kW / 2 + spacing * i, z = -kW / 2 + spacing * j;
    const bool found = std::any_of(centres.begin(), centres.end(), [&](const Vec& s) {
      return std::hypot(s[0] - x, s[2] - z) < spacing / 4;
    });
    EXPECT_TRUE(found) << "no star point at line " << i << ", " << j;
  }
}

TEST_P(BoardGeometryTest, PlayingSurfaceIsAtHeightHWithTheInkJustOnIt) {
  const render::ModelData board = loadModel(file());
  const std::vector<Triangle> top = triangles(board, "tabuleiro_topo");
  ASSERT_FALSE(top.empty());
  const Box surface = bounds(top);
  EXPECT_NEAR(surface.lo[1], kH, 1e-6);
  EXPECT_NEAR(surface.hi[1], kH, 1e-6);
  // This also fails for a triangle wound the wrong way, whose normal would point down.
  for (const Triangle& t : top) EXPECT_GT(t.normal()[1], 0.999f) << "the surface faces up";
  // A stone on an outer point still lies on the wood.
  const float stoneRadius = kW / static_cast<float>(GetParam().lines - 1) / 2;
  // The stone's centre is on the outer line, so half a spacing of it reaches past the grid.
  EXPECT_GE(surface.hi[0], kW / 2 + stoneRadius);
  EXPECT_LE(surface.lo[0], -kW / 2 - stoneRadius);
  EXPECT_GE(surface.hi[2], kW / 2 + stoneRadius);

  const Box ink = bounds(triangles(board, "linhas"));
  // Ink below the surface would be hidden by the wood, and ink far above it would seem to float.
  EXPECT_GE(ink.lo[1], kH);
  EXPECT_LE(ink.hi[1], kH + 0.002f);

  // Nothing but the ink rises above the surface, and the feet stand on the floor.
  Box wood;
  for (const char* m : {"tabuleiro_topo", "tabuleiro_lado", "tabuleiro_pes"}) {
    // The two corners of a part's box are enough to merge it. A part without triangles brings in
    // its inside-out corners at 1e9, and the height checks below fail.
    const Box part = bounds(triangles(board, m));
    wood.add(part.lo);
    wood.add(part.hi);
  }
  EXPECT_NEAR(wood.hi[1], kH, 1e-6);
  EXPECT_NEAR(wood.lo[1], 0.0f, 1e-6);
  EXPECT_NEAR(wood.mid(0), 0.0f, 1e-5);
  EXPECT_NEAR(wood.mid(2), 0.0f, 1e-5);
}

// Line indices count from 0, so each set is symmetric about (n - 1) / 2: on 13 lines, 3 and 9 lie
// equally far from 6.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardGeometryTest,
    testing::Values(BoardCase{9, {{2, 2}, {2, 6}, {6, 2}, {6, 6}, {4, 4}}},
                    BoardCase{13, {{3, 3}, {3, 9}, {9, 3}, {9, 9}, {6, 6}}},
                    BoardCase{
                        19, {{3, 3}, {3, 9}, {3, 15}, {9, 3}, {9, 9}, {9, 15}, {15, 3}, {15, 9}, {15, 15}}}),
    [](const testing::TestParamInfo<BoardCase>& info) { return "N" + std::to_string(info.param.lines); });

// The line count is that of the board the stone is made for, and it sets how wide the stone may
// be.
struct StoneCase {
  std::string_view file;
  int lines;
};

class StoneGeometryTest : public testing::TestWithParam<StoneCase> {};

TEST_P(StoneGeometryTest, RestsOnTheSurfaceAndFitsBetweenNeighbours) {
  const std::vector<Triangle> tris = triangles(loadModel(GetParam().file));
  const float spacing = kW / static_cast<float>(GetParam().lines - 1);
  const Box b = bounds(tris);
  EXPECT_NEAR(b.lo[1], kH, 1e-6) << "drawn at y = 0 the stone must touch the surface";
  EXPECT_NEAR(b.mid(0), 0.0f, 1e-5);
  EXPECT_NEAR(b.mid(2), 0.0f, 1e-5);
  // Two stones on adjacent points have their centres one spacing apart, so a width below it leaves
  // a gap, while the lower bound keeps the stone from looking lost on its point.
  for (int axis : {0, 2}) {
    EXPECT_LT(b.size(axis), spacing) << "neighbouring stones would touch";
    EXPECT_GT(b.size(axis), spacing * 0.85f);
  }
  EXPECT_GT(b.size(1), b.size(0) * 0.3f);
  EXPECT_LT(b.size(1), b.size(0) * 0.5f);
}

TEST_P(StoneGeometryTest, IsClosedSmoothAndWoundOutward) {
  const render::ModelData model = loadModel(GetParam().file);
  EXPECT_GT(signedVolume(triangles(model)), 0.0f);
  // The stone rests at height kH, so the centre of the lens is not the origin and its height has
  // to be measured.
  const float middle = bounds(triangles(model)).mid(1);
  // The edges are gathered anew for each mesh, because indices count within their own mesh. They
  // are compared by index, not position, so a seam of duplicated vertices would count as open.
  for (const render::Mesh& mesh : model.meshes) {
    // Closed without holes or flipped faces: each edge is walked once in
    // each direction, by the two triangles that share it.
    std::set<std::pair<uint16_t, uint16_t>> edges;
    for (const render::FaceGroup& g : mesh.groups) {
      for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
          // The modulus closes the triangle: k = 0, 1, 2 gives the edges 0-1, 1-2 and 2-0.
          const std::pair<uint16_t, uint16_t> edge{g.indices[t + k], g.indices[t + (k + 1) % 3]};
          EXPECT_TRUE(edges.insert(edge).second)
              << "edge " << edge.first << "-" << edge.second << " walked twice";
        }
      }
    }
    for (const auto& [a, b] : edges)
      EXPECT_TRUE(edges.count({b, a})) << "edge " << a << "-" << b << " is open";
    for (uint16_t i = 0; i < mesh.vertexCount; ++i) {
      const Vec n = {mesh.normals[3u * i], mesh.normals[3u * i + 1], mesh.normals[3u * i + 2]};
      // The squared length is enough, as it is 1 exactly when the length is.
      ASSERT_NEAR(dot(n, n), 1.0f, 1e-3) << "vertex " << i << " has no normal";
      // Shared vertices: the normal points away from the lens centre.
      const Vec p = vertex(mesh, i);
      // A positive product means less than 90 degrees between the normal and the direction from
      // the centre to the vertex.
      EXPECT_GT(dot(n, {p[0], p[1] - middle, p[2]}), 0.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stones, StoneGeometryTest,
    testing::Values(StoneCase{assets::kBoard9.whiteStone, 9}, StoneCase{assets::kBoard9.blackStone, 9},
                    StoneCase{assets::kBoard13.whiteStone, 13}, StoneCase{assets::kBoard13.blackStone, 13},
                    StoneCase{assets::kBoard13.whiteStoneLow, 13},
                    StoneCase{assets::kBoard13.blackStoneLow, 13}, StoneCase{assets::kBoard19.whiteStone, 19},
                    StoneCase{assets::kBoard19.blackStone, 19}, StoneCase{assets::kBoard9.whiteStoneLow, 9},
                    StoneCase{assets::kBoard9.blackStoneLow, 9},
                    StoneCase{assets::kBoard19.whiteStoneLow, 19},
                    StoneCase{assets::kBoard19.blackStoneLow, 19}),
    [](const testing::TestParamInfo<StoneCase>& info) {
      return std::string(info.param.file.substr(0, info.param.file.find('.')));
    });

TEST(LanternGeometryTest, PaperSurroundsTheFlamePointInsideTheStand) {
  const Box paper = bounds(triangles(loadModel(assets::kLanternPaper)));
  const Box stand = bounds(triangles(loadModel(assets::kLanternStand)));
  const Vec flame = {0, 1, 0};
  // The paper must reach at least 0.1 past the flame on both sides of each axis; in height that is
  // below 0.9 and above 1.1.
  for (int k = 0; k < 3; ++k) {
    EXPECT_LT(paper.lo[k], flame[k] - 0.1f) << "axis " << k;
    EXPECT_GT(paper.hi[k], flame[k] + 0.1f) << "axis " << k;
  }
  EXPECT_NEAR(stand.lo[1], 0.0f, 1e-6);
  EXPECT_LE(stand.lo[0], paper.lo[0]);
  EXPECT_GE(stand.hi[0], paper.hi[0]);
  // Two lanterns at z = +-2 stay clear of the 19 x 19 board.
  EXPECT_LT(stand.hi[2], 2.0f - 1.0f);
}

TEST(LanternGeometryTest, PaperTextureIsTranslucent) {
  const render::Image paper = loadPicture(assets::kLanternPaperTexture);
  ASSERT_FALSE(paper.empty());
  double alpha = 0;
  // Pixels take four bytes with alpha last, so the walk starts at byte 3 and goes on in fours.
  for (size_t i = 3; i < paper.pixels().size(); i += 4) alpha += paper.pixels()[i];
  // Gives the mean alpha from 0 to 1: a picture with 128 throughout comes to about 0.5. The
  // assertion above keeps the divisor from being 0.
  alpha /= 255.0 * paper.width() * paper.height();
  EXPECT_GT(alpha, 0.3);
  EXPECT_LT(alpha, 0.9);
}

TEST(TempleGeometryTest, RoomIsSeenFromInside) {
  const render::ModelData room = loadModel(assets::kTempleRoom);
  const Box box = bounds(triangles(room));
  EXPECT_GT(box.hi[1], 2.5f + 0.3f) << "the camera's resting height must be inside";
  for (const Triangle& t : triangles(room, "templo_tatami")) EXPECT_GT(t.normal()[1], 0.999f);
  for (const Triangle& t : triangles(room, "templo_teto")) EXPECT_LT(t.normal()[1], -0.999f);
  for (const Triangle& t : triangles(room, "templo_shoji")) {
    const Vec c = t.centre();
    // The vector runs level from the triangle to the room's middle axis. A wall at x = 4 with
    // normal (-1, 0, 0) gives 4, and one turned outward gives -4.
    EXPECT_GT(dot(t.normal(), {-c[0], 0, -c[2]}), 0.0f) << "a paper wall faces away from the room";
  }
}

TEST(TempleGeometryTest, FurnitureStandsInTheRoomClearOfTheBoard) {
  const Box room = bounds(triangles(loadModel(assets::kTempleRoom)));
  // The added 0.12 covers the wood beyond the outer lines.
  const float boardHalf = kW / 2 + 0.12f;
  for (std::string_view file : {assets::kBowls, assets::kFigure, assets::kScreen, assets::kSecondScreen}) {
    for (const Triangle& t : triangles(loadModel(file))) {
      for (const Vec& p : {t.a, t.b, t.c}) {
        ASSERT_GE(p[1], -1e-6f) << file;
        ASSERT_GT(p[0], room.lo[0]) << file;
        ASSERT_LT(p[0], room.hi[0]) << file;
        ASSERT_GT(p[2], room.lo[2]) << file;
        ASSERT_LT(p[2], room.hi[2]) << file;
        // A corner overlaps only when it is within the square on both axes; a piece beside the
        // board may share its x or its z range.
        ASSERT_FALSE(std::abs(p[0]) < boardHalf && std::abs(p[2]) < boardHalf)
            << file << " overlaps the board";
      }
    }
  }
  EXPECT_GT(signedVolume(triangles(loadModel(assets::kBowls))), 0.0f);
}

TEST(TempleGeometryTest, FigureAndScreensFaceTheBoard) {
  // The figure sits beyond the board on one side; its chest tassels are on
  // the side facing the board.
  const render::ModelData figure = loadModel(assets::kFigure);
  const Box body = bounds(triangles(figure));
  const Box front = bounds(triangles(figure, "borlas"));
  // The comparison below takes a smaller x to mean nearer the board, which holds only while the
  // figure sits on the positive side.
  ASSERT_GT(body.mid(0), 0.0f);
  EXPECT_LT(front.mid(0), body.mid(0) - 0.1f) << "the figure turns its back on the board";
  for (std::string_view file : {assets::kScreen, assets::kSecondScreen}) {
    for (const Triangle& t : triangles(loadModel(file), "byoubu_painel")) {
      const Vec c = t.centre();
      EXPECT_GT(dot(t.normal(), {-c[0], 0, -c[2]}), 0.0f) << file << ": a painted panel faces away";
    }
  }
}

TEST(UniverseGeometryTest, MoonOrbitClearsTheEarth) {
  // The radius is the greatest distance from the origin, so the sphere has to be centred there.
  // One corner per triangle will do where the vertices all lie on the sphere. The lambda returns a
  // value, so its check has to be an EXPECT.
  const auto radius = [](std::string_view file) {
    const std::vector<Triangle> tris = triangles(loadModel(file));
    EXPECT_GT(signedVolume(tris), 0.0f) << file;
    float r = 0;
    for (const Triangle& t : tris) r = std::max(r, std::sqrt(dot(t.a, t.a)));
    return r;
  };
  const float earth = radius(assets::kEarth), moon = radius(assets::kMoon);
  // A model without triangles would give a radius of 0 and pass the upper limits below.
  EXPECT_GT(moon, 0.1f);
  EXPECT_LT(moon, earth);
  EXPECT_LT(earth + moon, 2.0f) << "the moon, 2 units out, would cut the earth";
  EXPECT_LT(earth, 10.0f - 3.0f) << "the earth, 10 units out, would reach the board";
}

}  // namespace
}  // namespace korvo::assets_test
