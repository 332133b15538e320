#include <vector>

#include "client/render/asset_names.h"
#include "tools/assetgen/mesh_builder.h"
#include "tools/assetgen/scene_geometry.h"
#include "tools/assetgen/scene_models.h"

namespace korvo::assetgen {

namespace {

constexpr float kPostHalf = 0.022f;
constexpr float kFrameHalf = 0.23f;   // posts stand at the corners of this square
constexpr float kPaperHalf = 0.205f;  // the paper sits just inside the posts
constexpr float kPaperBottom = 0.56f;
constexpr float kPaperTop = 1.44f;
constexpr float kStandTop = 1.52f;

}  // namespace

ModelData lanternStandModel() {
  ModelData model;
  model.materials = {
      {"andom_madeira", grey(0.9f), grey(0.85f), grey(0.2f), 0.2f, 0, std::string(assets::kDarkWood)},
      {"andom_prato", {0.35f, 0.25f, 0.18f, 1}, {0.40f, 0.28f, 0.20f, 1}, grey(0.3f), 0.3f, 0, ""}};
  MeshBuilder mesh("andom_madeira");
  mesh.setMaterial("andom_madeira");
  const float p = kPostHalf, f = kFrameHalf;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      mesh.box({sx * f - p, 0, sz * f - p}, {sx * f + p, kStandTop, sz * f + p}, false, 4);
    }
  }
  // Rails joining the posts: at the foot, under the paper and at the top.
  for (float y : {0.06f, kPaperBottom - 0.03f, kPaperTop + 0.02f}) {
    const float r = 0.016f;
    for (float s : {-1.0f, 1.0f}) {
      mesh.box({-f + p, y - r, s * f - r}, {f - p, y + r, s * f + r}, false, 4);
      mesh.box({s * f - r, y - r, -f + p}, {s * f + r, y + r, f - p}, false, 4);
    }
  }
  // Shelf under the paper, carrying the oil dish.
  mesh.box({-f + p, kPaperBottom - 0.05f, -f + p}, {f - p, kPaperBottom - 0.035f, f - p}, false, 2);
  // Carrying handle over the top.
  mesh.box({-f - p, kStandTop, -p}, {f + p, kStandTop + 0.03f, p}, false, 4);
  // A post holding the dish just below the flame point.
  mesh.box({-0.012f, kPaperBottom - 0.035f, -0.012f}, {0.012f, kFlameHeight - 0.06f, 0.012f}, false, 4);
  mesh.setMaterial("andom_prato");
  mesh.setPlacement(Placement::translate({0, kFlameHeight - 0.06f, 0}));
  mesh.lathe({{0, 0, 0}, {0.03f, 0.0f, 0}, {0.06f, 0.025f, 0}, {0.055f, 0.03f, 0}, {0, 0.02f, 0}}, 20);
  model.meshes.push_back(mesh.take());
  return model;
}

ModelData lanternPaperModel() {
  ModelData model;
  // The paper texture carries the alpha that lets the flame show through.
  model.materials = {{"andom_papel",
                      {1.0f, 0.92f, 0.75f, 1},
                      {1.0f, 0.90f, 0.70f, 1},
                      grey(0.05f),
                      0.05f,
                      0.4f,
                      std::string(assets::kLanternPaperTexture)}};
  MeshBuilder mesh("andom_papel");
  mesh.setMaterial("andom_papel");
  const float s = kPaperHalf;
  const Vec3 c[4] = {{s, 0, s}, {s, 0, -s}, {-s, 0, -s}, {-s, 0, s}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 a = c[i], b = c[(i + 1) % 4];
    mesh.quad({a.x, kPaperBottom, a.z}, {b.x, kPaperBottom, b.z}, {b.x, kPaperTop, b.z},
              {a.x, kPaperTop, a.z});
  }
  // The top is closed with paper as well; the bottom stands on the shelf.
  mesh.quad({-s, kPaperTop, s}, {s, kPaperTop, s}, {s, kPaperTop, -s}, {-s, kPaperTop, -s});
  model.meshes.push_back(mesh.take());
  return model;
}

}  // namespace korvo::assetgen
