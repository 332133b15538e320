#pragma once
// The scenes around the board, as data: Options, the settings file, input,
// loading and drawing all go through this one table, so a scene is added
// by a row here (and its assets in render/asset_names.h).

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "client/app/core/labels.h"
#include "client/render/asset_names.h"

namespace korvo::app {

// The most models a scene has.
constexpr size_t kMostSceneModels = 5;

struct SceneInfo {
  Text label;        // its item on the Options screen
  int menuItem = 0;  // the item's pick name
  float itemX = 0;   // where Options shows it, right-aligned, from the menu origin
  float itemY = 0;
  std::string_view word;  // in the settings file
  // Its models, in the order they are drawn; the unused places empty.
  std::array<std::string_view, kMostSceneModels> models{};
  // Drawn with the still part: the models standing where they were made.
  bool modelsStand = false;
  // Drawn moving: the models in orbit (the first round the board, the
  // second round the first), and the star field.
  bool modelsOrbit = false;
  bool stars = false;

  constexpr size_t modelCount() const {
    size_t n = 0;
    while (n < models.size() && !models[n].empty()) ++n;
    return n;
  }
  std::span<const std::string_view> modelNames() const { return {models.data(), modelCount()}; }
};

// The scenes by number (ClientState::scene, Settings::scene).
enum Scene : int { kTempleScene = 0, kUniverseScene = 1 };

inline constexpr std::array<SceneInfo, 2> kScenes = {{
    {.label = labels::kTemple,
     .menuItem = 25,
     .itemX = 100,
     .itemY = -192,
     .word = "temple",
     .models = {assets::kTempleRoom, assets::kBowls, assets::kFigure, assets::kScreen, assets::kSecondScreen},
     .modelsStand = true},
    {.label = labels::kUniverse,
     .menuItem = 26,
     .itemX = 25,
     .itemY = -256,
     .word = "universe",
     .models = {assets::kEarth, assets::kMoon},
     .modelsOrbit = true,
     .stars = true},
}};

// The scene numbered `scene`; the first for a number of none.
const SceneInfo& sceneOf(int scene);
// The number of the scene whose Options item is `item`, or -1.
int sceneOfItem(int item);
// The number of the scene the settings file calls `word`, or -1.
int sceneOfWord(std::string_view word);

}  // namespace korvo::app
