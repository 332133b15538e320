#include <cmath>
#include <numbers>
#include <vector>

#include "client/render/asset_names.h"
#include "tools/assetgen/mesh_builder.h"
#include "tools/assetgen/scene_geometry.h"
#include "tools/assetgen/scene_models.h"

namespace korvo::assetgen {

namespace {

constexpr float kRoomHalf = 4.5f;
constexpr float kRoomHeight = 3.4f;
constexpr float kWainscot = 0.35f;
constexpr float kLintel = 2.4f;
constexpr float kPillarHalf = 0.08f;
constexpr float kFigureX = 1.75f;

Rgba colour(float r, float g, float b) { return {r, g, b, 1}; }

// Sphere about the origin as a turned profile, v from the bottom pole up.
std::vector<ProfilePoint> sphereProfile(float radius, int rings) {
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= rings; ++i) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / rings;
    out.push_back({radius * std::sin(phi), -radius * std::cos(phi), static_cast<float>(i) / rings});
  }
  return out;
}

// One wall seen from inside: the wall's own x runs along `along`, its
// normal (into the room) is `inward`.
void wall(MeshBuilder& mesh, Vec3 origin, Vec3 along, float length) {
  const auto at = [&](float s, float y) { return origin + along * s + Vec3{0, y, 0}; };
  mesh.setMaterial("templo_rodape");
  mesh.quad(at(0, 0), at(length, 0), at(length, kWainscot), at(0, kWainscot), {0, 0}, {length, 0},
            {length, kWainscot}, {0, kWainscot});
  // Paper panels between the wainscot and the lintel, one texture per bay.
  mesh.setMaterial("templo_shoji");
  const int bays = 6;
  const float bay = length / bays;
  for (int i = 0; i < bays; ++i) {
    mesh.quad(at(bay * i, kWainscot), at(bay * (i + 1), kWainscot), at(bay * (i + 1), kLintel),
              at(bay * i, kLintel));
  }
  mesh.setMaterial("templo_reboco");
  mesh.quad(at(0, kLintel), at(length, kLintel), at(length, kRoomHeight), at(0, kRoomHeight), {0, 0}, {2, 0},
            {2, 0.5f}, {0, 0.5f});
}

}  // namespace

ModelData templeRoomModel() {
  ModelData model;
  model.materials = {
      textured("templo_tatami", std::string(assets::kTatami)),
      textured("templo_shoji", std::string(assets::kShoji)),
      textured("templo_teto", std::string(assets::kCeiling)),
      textured("templo_rodape", std::string(assets::kDarkWood), 0.1f, 0.1f),
      textured("templo_pilar", std::string(assets::kDarkWood), 0.15f, 0.15f),
      {"templo_reboco", colour(0.80f, 0.72f, 0.58f), colour(0.78f, 0.70f, 0.56f), grey(0), 0, 0, ""},
  };
  const float r = kRoomHalf;

  MeshBuilder floor("templo_chao");
  floor.setMaterial("templo_tatami");
  // Mats of 1.8 x 0.9 in rows along z; the tatami texture's borders run
  // along the long sides.
  const int rows = 10, perRow = 5;
  for (int row = 0; row < rows; ++row) {
    const float z0 = -r + 0.9f * row, z1 = z0 + 0.9f;
    for (int m = 0; m < perRow; ++m) {
      const float x0 = -r + 1.8f * m, x1 = x0 + 1.8f;
      floor.quad({x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
    }
  }
  model.meshes.push_back(floor.take());

  MeshBuilder walls("templo_paredes");
  wall(walls, {-r, 0, -r}, {1, 0, 0}, 2 * r);  // far wall at z = -r, seen facing -z
  wall(walls, {r, 0, -r}, {0, 0, 1}, 2 * r);   // x = +r
  wall(walls, {r, 0, r}, {-1, 0, 0}, 2 * r);   // z = +r
  wall(walls, {-r, 0, r}, {0, 0, -1}, 2 * r);  // x = -r
  model.meshes.push_back(walls.take());

  MeshBuilder ceiling("templo_teto");
  ceiling.setMaterial("templo_teto");
  ceiling.quad({-r, kRoomHeight, -r}, {r, kRoomHeight, -r}, {r, kRoomHeight, r}, {-r, kRoomHeight, r}, {0, 0},
               {3, 0}, {3, 3}, {0, 3});
  model.meshes.push_back(ceiling.take());

  MeshBuilder wood("templo_madeira");
  wood.setMaterial("templo_pilar");
  const float p = kPillarHalf;
  // Pillars at the corners and between the bays of each wall.
  for (int i = 0; i <= 6; ++i) {
    const float s = -r + 2 * r * i / 6.0f;
    const float lo = std::max(-r, s - p), hi = std::min(r, s + p);
    wood.box({lo, 0, -r}, {hi, kRoomHeight, -r + 2 * p}, false, 1);
    wood.box({lo, 0, r - 2 * p}, {hi, kRoomHeight, r}, false, 1);
    wood.box({-r, 0, lo}, {-r + 2 * p, kRoomHeight, hi}, false, 1);
    wood.box({r - 2 * p, 0, lo}, {r, kRoomHeight, hi}, false, 1);
  }
  // Lintels over the paper walls and the beams under the ceiling.
  for (float y : {kLintel, kRoomHeight - 0.12f}) {
    wood.box({-r, y - 0.06f, -r}, {r, y + 0.06f, -r + 0.2f}, false, 1);
    wood.box({-r, y - 0.06f, r - 0.2f}, {r, y + 0.06f, r}, false, 1);
    wood.box({-r, y - 0.06f, -r}, {-r + 0.2f, y + 0.06f, r}, false, 1);
    wood.box({r - 0.2f, y - 0.06f, -r}, {r, y + 0.06f, r}, false, 1);
  }
  for (int i = 1; i < 4; ++i) {
    const float s = -r + 2 * r * i / 4.0f;
    wood.box({s - 0.1f, kRoomHeight - 0.22f, -r}, {s + 0.1f, kRoomHeight, r}, false, 1);
  }
  model.meshes.push_back(wood.take());
  return model;
}

ModelData bowlsModel() {
  ModelData model;
  model.materials = {
      // Polished, honey-coloured turned wood.
      {"pote_madeira", colour(0.95f, 0.78f, 0.62f), colour(0.90f, 0.70f, 0.52f), grey(0.5f), 0.5f, 0,
       std::string(assets::kSideWood)},
  };
  // A round bowl with a domed lid; the lid's rim sits on the bowl's rim.
  const std::vector<ProfilePoint> bowl = {
      {0.000f, 0.000f, 0.00f}, {0.080f, 0.000f, 0.05f}, {0.100f, 0.012f, 0.10f}, {0.140f, 0.045f, 0.25f},
      {0.160f, 0.090f, 0.45f}, {0.158f, 0.130f, 0.65f}, {0.145f, 0.160f, 0.80f}, {0.130f, 0.175f, 0.90f},
      {0.150f, 0.180f, 0.95f}, {0.150f, 0.195f, 1.00f}, {0.130f, 0.215f, 1.10f}, {0.090f, 0.240f, 1.25f},
      {0.040f, 0.252f, 1.40f}, {0.000f, 0.255f, 1.50f}};
  MeshBuilder mesh("potes");
  mesh.setMaterial("pote_madeira");
  for (const Vec3 at : {Vec3{-0.45f, 0, 1.25f}, Vec3{0.45f, 0, -1.25f}}) {
    mesh.setPlacement(Placement::translate(at));
    mesh.lathe(bowl, 40);
  }
  model.meshes.push_back(mesh.take());
  return model;
}

ModelData figureModel() {
  ModelData model;
  model.materials = {
      textured("manto", std::string(assets::kRobe), 0.05f, 0.05f),
      {"pele", colour(0.78f, 0.58f, 0.44f), colour(0.80f, 0.60f, 0.45f), grey(0.12f), 0.1f, 0, ""},
      {"cabelo", grey(0.05f), grey(0.06f), grey(0.3f), 0.3f, 0, ""},
      {"faixa", colour(0.85f, 0.80f, 0.70f), colour(0.90f, 0.85f, 0.75f), grey(0.05f), 0.05f, 0, ""},
      {"borlas", colour(0.75f, 0.20f, 0.12f), colour(0.80f, 0.22f, 0.14f), grey(0.1f), 0.1f, 0, ""},
  };
  MeshBuilder mesh("shugenja");
  // Seated on folded legs at +x, facing the board (towards -x).
  // Local -z is the figure's front; turned a quarter it faces world -x.
  const Placement base = Placement::translate({kFigureX, 0, 0}) * Placement::rotateY(90);
  const auto place = [&](const Placement& local) { mesh.setPlacement(base * local); };
  mesh.setMaterial("manto");
  // Robe over the folded legs: a wide, low mound.
  place(Placement::scale({1.0f, 1.0f, 1.25f}));
  mesh.lathe({{0, 0, 0},
              {0.40f, 0, 0.1f},
              {0.42f, 0.08f, 0.2f},
              {0.38f, 0.18f, 0.35f},
              {0.28f, 0.26f, 0.5f},
              {0, 0.28f, 0.6f}},
             32);
  // Torso, slightly leaning forward.
  place(Placement::translate({0, 0.22f, -0.04f}) * Placement::rotateX(6) *
        Placement::scale({1.0f, 1.0f, 0.7f}));
  mesh.lathe({{0, 0, 0},
              {0.26f, 0, 0.0f},
              {0.27f, 0.15f, 0.3f},
              {0.25f, 0.35f, 0.6f},
              {0.28f, 0.50f, 0.8f},
              {0.20f, 0.58f, 0.9f},
              {0.07f, 0.62f, 1.0f},
              {0, 0.63f, 1.0f}},
             32);
  // Arms down to the lap, hands resting there.
  for (float side : {-1.0f, 1.0f}) {
    place(Placement::translate({side * 0.27f, 0.78f, -0.02f}) * Placement::rotateX(-28) *
          Placement::rotateZ(side * 12) * Placement::translate({0, -0.45f, 0}));
    mesh.lathe({{0, 0, 0}, {0.08f, 0.02f, 0}, {0.10f, 0.2f, 0.5f}, {0.09f, 0.42f, 0.9f}, {0.0f, 0.47f, 1}},
               16);
  }
  mesh.setMaterial("faixa");
  place(Placement::translate({0, 0.46f, -0.03f}) * Placement::scale({1.0f, 1.0f, 0.72f}));
  mesh.lathe({{0.278f, 0, 0}, {0.282f, 0.05f, 0}, {0.27f, 0.07f, 0}}, 32);
  mesh.setMaterial("borlas");
  for (int i = 0; i < 3; ++i) {
    place(Placement::translate({-0.06f + 0.06f * i, 0.60f + 0.05f * (i % 2), -0.20f}));
    mesh.lathe(sphereProfile(0.035f, 8), 12);
  }
  mesh.setMaterial("pele");
  place(Placement::translate({0, 0.38f, -0.33f}) * Placement::scale({1.6f, 0.7f, 1.0f}));
  mesh.lathe(sphereProfile(0.06f, 10), 16);
  place(Placement::translate({0, 0.84f, -0.03f}));
  mesh.lathe({{0, 0, 0}, {0.06f, 0, 0}, {0.055f, 0.08f, 0}, {0, 0.08f, 0}}, 16);
  place(Placement::translate({0, 0.99f, -0.02f}) * Placement::scale({0.88f, 1.08f, 0.95f}));
  mesh.lathe(sphereProfile(0.105f, 16), 24);
  mesh.setMaterial("cabelo");
  // Hair: a cap over the top and back of the head, open towards the face,
  // a knot at the crown and the small black cap on the brow.
  place(Placement::translate({0, 0.99f, -0.01f}) * Placement::rotateX(40));
  std::vector<ProfilePoint> cap;
  for (const ProfilePoint& pp : sphereProfile(0.118f, 16)) {
    if (pp.y > -0.02f) cap.push_back(pp);
  }
  mesh.lathe(cap, 24);
  place(Placement::translate({0, 1.12f, 0.04f}));
  mesh.lathe(sphereProfile(0.045f, 8), 12);
  for (float side : {-1.0f, 1.0f}) {
    place(Placement::translate({side * 0.034f, 1.00f, -0.108f}) * Placement::scale({1.4f, 0.8f, 0.6f}));
    mesh.lathe(sphereProfile(0.011f, 6), 10);
  }
  place(Placement::translate({0, 1.10f, -0.06f}) * Placement::rotateX(-20));
  mesh.lathe({{0, 0, 0}, {0.05f, 0, 0}, {0.04f, 0.04f, 0}, {0.01f, 0.075f, 0}, {0, 0.075f, 0}}, 12);
  model.meshes.push_back(mesh.take());
  return model;
}

ModelData screenModel(int which) {
  ModelData model;
  const std::string painting(which == 0 ? assets::kScreenPainting : assets::kSecondScreenPainting);
  model.materials = {
      textured("byoubu_painel", painting, 0.2f, 0.2f),
      {"byoubu_verso", colour(0.80f, 0.72f, 0.55f), colour(0.82f, 0.74f, 0.58f), grey(0.05f), 0.05f, 0, ""},
      {"byoubu_moldura", colour(0.12f, 0.06f, 0.04f), colour(0.14f, 0.07f, 0.05f), grey(0.4f), 0.4f, 0, ""},
  };
  constexpr int kPanels = 6;
  constexpr float kPanelWidth = 0.55f, kHeight = 1.5f, kFold = 28.0f;
  const float lift = 0.04f, frame = 0.025f;
  MeshBuilder mesh(which == 0 ? "byoubu" : "byoubu2");
  // Behind the figure facing the board, or along the +z wall facing it.
  const Placement base = which == 0 ? Placement::translate({3.3f, 0, 0}) * Placement::rotateY(-90)
                                    : Placement::translate({0, 0, 3.4f}) * Placement::rotateY(180);
  // Panels zig-zag: each starts where the last ended, turned by +-kFold.
  Vec3 start = {-kPanels * kPanelWidth * std::cos(kFold * std::numbers::pi_v<float> / 180) / 2, 0, 0};
  for (int i = 0; i < kPanels; ++i) {
    const float angle = (i % 2 == 0) ? kFold : -kFold;
    const Placement local = Placement::translate(start) * Placement::rotateY(angle);
    mesh.setPlacement(base * local);
    const float u0 = static_cast<float>(i) / kPanels, u1 = static_cast<float>(i + 1) / kPanels;
    mesh.setMaterial("byoubu_painel");
    // Painted face towards +z of the panel (the viewer's side), plain back.
    mesh.quad({frame, lift + frame, 0.011f}, {kPanelWidth - frame, lift + frame, 0.011f},
              {kPanelWidth - frame, kHeight - frame, 0.011f}, {frame, kHeight - frame, 0.011f}, {u0, 0},
              {u1, 0}, {u1, 1}, {u0, 1});
    mesh.setMaterial("byoubu_verso");
    mesh.quad({kPanelWidth - frame, lift + frame, -0.011f}, {frame, lift + frame, -0.011f},
              {frame, kHeight - frame, -0.011f}, {kPanelWidth - frame, kHeight - frame, -0.011f});
    mesh.setMaterial("byoubu_moldura");
    mesh.box({0, lift, -0.012f}, {frame, kHeight, 0.012f});
    mesh.box({kPanelWidth - frame, lift, -0.012f}, {kPanelWidth, kHeight, 0.012f});
    mesh.box({frame, lift, -0.012f}, {kPanelWidth - frame, lift + frame, 0.012f});
    mesh.box({frame, kHeight - frame, -0.012f}, {kPanelWidth - frame, kHeight, 0.012f});
    mesh.box({0.02f, 0, -0.02f}, {0.06f, lift, 0.02f});
    const float rad = angle * std::numbers::pi_v<float> / 180;
    start = start + Vec3{kPanelWidth * std::cos(rad), 0, -kPanelWidth * std::sin(rad)};
  }
  model.meshes.push_back(mesh.take());
  return model;
}

ModelData earthModel() {
  ModelData model;
  model.materials = {textured("terra", std::string(assets::kEarthTexture), 0.25f, 0.2f)};
  MeshBuilder mesh("terra");
  mesh.setMaterial("terra");
  mesh.lathe(sphereProfile(kEarthRadius, 32), 64);
  model.meshes.push_back(mesh.take());
  return model;
}

ModelData moonModel() {
  ModelData model;
  model.materials = {textured("lua", std::string(assets::kMoonTexture), 0.0f, 0.0f)};
  MeshBuilder mesh("lua");
  mesh.setMaterial("lua");
  mesh.lathe(sphereProfile(kMoonRadius, 24), 48);
  model.meshes.push_back(mesh.take());
  return model;
}

}  // namespace korvo::assetgen
