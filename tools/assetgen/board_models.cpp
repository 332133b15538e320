#include "tools/assetgen/board_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/render/asset_names.h"
#include "tools/assetgen/mesh_builder.h"
#include "tools/assetgen/scene_geometry.h"

namespace korvo::assetgen {

namespace {

constexpr float kFeetHeight = 0.17f;
constexpr float kBevel = 0.01f;
constexpr float kLineWidth = 0.0036f;

std::vector<int> starLines(int lines) {
  if (lines == 9) return {2, 4, 6};
  if (lines == 13) return {3, 6, 9};
  return {3, 9, 15};
}

void boardBlock(MeshBuilder& mesh, float half) {
  const float top = kBoardHeight, bottom = kFeetHeight;
  const float in = half - kBevel, belowTop = top - kBevel;
  // Playing surface: the texture spans the whole top including the bevel.
  mesh.setMaterial("tabuleiro_topo");
  const auto uv = [&](float x, float z) { return Vec2{(x + half) / (2 * half), (z + half) / (2 * half)}; };
  mesh.quad({-in, top, in}, {in, top, in}, {in, top, -in}, {-in, top, -in}, uv(-in, in), uv(in, in),
            uv(in, -in), uv(-in, -in));
  // The four bevels and sides, each going round the block.
  mesh.setMaterial("tabuleiro_lado");
  const Vec3 corners[4] = {{half, 0, half}, {half, 0, -half}, {-half, 0, -half}, {-half, 0, half}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 a = corners[i], b = corners[(i + 1) % 4];
    const float side = 2 * half;
    const Vec3 ai = {a.x * in / half, 0, a.z * in / half}, bi = {b.x * in / half, 0, b.z * in / half};
    mesh.quad({a.x, belowTop, a.z}, {b.x, belowTop, b.z}, {bi.x, top, bi.z}, {ai.x, top, ai.z}, {0, 0.97f},
              {side, 0.97f}, {side, 1}, {0, 1});
    mesh.quad({a.x, bottom, a.z}, {b.x, bottom, b.z}, {b.x, belowTop, b.z}, {a.x, belowTop, a.z}, {0, 0},
              {side, 0}, {side, 0.97f}, {0, 0.97f});
  }
  mesh.quad({-half, bottom, -half}, {half, bottom, -half}, {half, bottom, half}, {-half, bottom, half});
}

void gridInk(MeshBuilder& mesh, int lines) {
  mesh.setMaterial("linhas");
  const float spacing = kGridWidth / static_cast<float>(lines - 1);
  const float y = kBoardHeight + kInkLift, edge = kGridWidth / 2;
  // Wider spacing takes slightly bolder lines, so they still read far off.
  const float w = std::max(kLineWidth, spacing * 0.028f) / 2;
  for (int i = 0; i < lines; ++i) {
    const float at = -edge + spacing * static_cast<float>(i);
    // Along z at x = at, and along x at z = at; each reaches over the outer
    // lines by half a width so the corners close.
    mesh.quad({at - w, y, edge + w}, {at + w, y, edge + w}, {at + w, y, -edge - w}, {at - w, y, -edge - w});
    mesh.quad({-edge - w, y, at + w}, {edge + w, y, at + w}, {edge + w, y, at - w}, {-edge - w, y, at - w});
  }
  const float radius = std::max(0.0055f, spacing * 0.075f);
  for (int sx : starLines(lines)) {
    for (int sz : starLines(lines)) {
      // Below 19 x 19 the corners' points and the centre only.
      const int centre = (lines - 1) / 2;
      if (lines < 19 && (sx == centre) != (sz == centre)) continue;
      const Placement keep = mesh.placement();
      mesh.setPlacement(Placement::translate(
          {-edge + spacing * static_cast<float>(sx), 0, -edge + spacing * static_cast<float>(sz)}));
      mesh.disc(radius, y + kInkLift * 0.5f, 20);
      mesh.setPlacement(keep);
    }
  }
}

void feet(MeshBuilder& mesh, float half) {
  mesh.setMaterial("tabuleiro_pes");
  const float f = kFeetHeight;
  const std::vector<ProfilePoint> profile = {
      {0.000f, 0.000f, 0.00f},     {0.050f, 0.000f, 0.05f}, {0.068f, 0.012f, 0.12f}, {0.088f, 0.045f, 0.30f},
      {0.092f, 0.070f, 0.42f},     {0.084f, 0.100f, 0.58f}, {0.062f, 0.128f, 0.72f}, {0.056f, 0.145f, 0.82f},
      {0.072f, f - 0.008f, 0.95f}, {0.078f, f, 1.00f}};
  const float inset = half * 0.62f;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      mesh.setPlacement(Placement::translate({sx * inset, 0, sz * inset}));
      mesh.lathe(profile, 24);
    }
  }
  mesh.setPlacement({});
}

}  // namespace

std::string stoneFileName(int lines, bool white, bool low) {
  const assets::BoardSet& set = assets::boardSet(lines);
  return std::string(white ? (low ? set.whiteStoneLow : set.whiteStone)
                           : (low ? set.blackStoneLow : set.blackStone));
}

ModelData boardModel(int lines) {
  ModelData model;
  model.materials = {
      textured("tabuleiro_topo", std::string(assets::boardSet(lines).boardTexture), 0.18f, 0.15f),
      textured("tabuleiro_lado", std::string(assets::kSideWood), 0.12f, 0.1f),
      textured("tabuleiro_pes", std::string(assets::kDarkWood), 0.25f, 0.3f),
      {"linhas", grey(0.06f), grey(0.05f), grey(0.0f), 0, 0, ""},
  };
  const float half = boardHalfSide(lines);
  MeshBuilder block("tabuleiro");
  boardBlock(block, half);
  feet(block, half);
  MeshBuilder ink("linhas");
  gridInk(ink, lines);
  model.meshes.push_back(block.take());
  model.meshes.push_back(ink.take());
  return model;
}

ModelData stoneModel(int lines, bool white, bool low) {
  const float spacing = kGridWidth / static_cast<float>(lines - 1);
  const float radius = spacing * kStoneDiameter / 2;
  const float halfThick = radius * kStoneThickness;
  // Lens profile: |y| = t (1 - s^2)^k with k below 1 rounds the rim.
  constexpr float kRound = 0.68f;
  // A full 19 x 19 board draws 361 stones a frame, and a software renderer
  // pays for every vertex and triangle, so those stones get few (96
  // triangles): at the board view a stone is some 29 pixels wide, its rim
  // polygon stays within a third of a pixel of the circle, and vertex
  // normals keep the dome smooth; the underside, seen only while a stone
  // falls, is one shallow cone. The low-detail stones, drawn only while the
  // camera moves, keep the 19 x 19 dome's three rings and go round in 10
  // steps (60 triangles; the rim within three quarters of a pixel at 29
  // pixels), the 9 x 9 ones keep three rings and go round in 16 (96).
  const bool nine = lines == 9;
  const int topSteps = low ? 3 : nine ? 5 : 3;
  const int bottomSteps = low ? 1 : nine ? 3 : 1;
  const int segments = low ? (nine ? 16 : 10) : nine ? 24 : 16;
  const float centre = kBoardHeight + halfThick;
  const auto point = [&](int step, int steps, float side) {
    const float phi = static_cast<float>(step) / static_cast<float>(steps) * std::numbers::pi_v<float> / 2;
    const float s = std::sin(phi);
    const float lift = halfThick * std::pow(std::max(0.0f, 1 - s * s), kRound);
    return ProfilePoint{radius * s, centre + side * lift, 0};
  };
  // Bottom pole up to the rim, then back in over the top to the top pole.
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= bottomSteps; ++i) profile.push_back(point(i, bottomSteps, -1));
  for (int i = topSteps - 1; i >= 0; --i) profile.push_back(point(i, topSteps, 1));
  ModelData model;
  if (white) {
    // Kept below full white under the lamp overhead, so the dome shades softly.
    model.materials = {
        {"pedra_branca", {0.80f, 0.80f, 0.77f, 1}, {0.70f, 0.70f, 0.68f, 1}, grey(0.55f), 0.30f, 0, ""}};
  } else {
    model.materials = {
        {"pedra_preta", {0.06f, 0.06f, 0.07f, 1}, {0.08f, 0.08f, 0.09f, 1}, grey(0.75f), 0.55f, 0, ""}};
  }
  MeshBuilder mesh(white ? "pedra_branca" : "pedra_preta");
  mesh.setMaterial(model.materials.front().name);
  mesh.lathe(profile, segments, 0, true);
  model.meshes.push_back(mesh.take());
  return model;
}

}  // namespace korvo::assetgen
