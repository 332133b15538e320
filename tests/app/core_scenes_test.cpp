#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "client/app/core/menu_layout.h"
#include "client/app/core/scenes.h"
#include "client/app/core/settings.h"
#include "client/render/asset_names.h"

namespace korvo::app {
namespace {

// A row of the table is all a scene needs: its item and word are its own,
// its models are assets the generator writes, and what it draws fits them.
TEST(Scenes, EveryRowIsWholeAndItsOwn) {
  std::set<int> items;
  std::set<std::string_view> words;
  for (size_t i = 0; i < kScenes.size(); ++i) {
    const SceneInfo& scene = kScenes[i];
    EXPECT_TRUE(items.insert(scene.menuItem).second) << i;
    EXPECT_TRUE(words.insert(scene.word).second) << i;
    EXPECT_EQ(sceneOfItem(scene.menuItem), static_cast<int>(i));
    EXPECT_EQ(sceneOfWord(scene.word), static_cast<int>(i));
    EXPECT_GT(scene.modelCount(), 0u) << i;
    EXPECT_LE(scene.modelCount(), kMostSceneModels) << i;
    for (std::string_view model : scene.modelNames())
      EXPECT_NE(std::find(assets::kAllAssets.begin(), assets::kAllAssets.end(), model),
                assets::kAllAssets.end())
          << model;
    EXPECT_NE(scene.modelsStand, scene.modelsOrbit) << "its models either stand or orbit: " << i;
    if (scene.modelsOrbit) {
      EXPECT_GE(scene.modelCount(), 2u) << "a planet and its moon: " << i;
    }
  }
  EXPECT_EQ(sceneOfItem(kConfirmOptionsItem), -1);
  EXPECT_EQ(sceneOfWord("Temple"), -1) << "words are matched exactly";
  EXPECT_EQ(&sceneOf(99), &kScenes[0]) << "an unknown number draws the first scene";
}

// Options shows each scene's item, the chosen one green, and the settings
// file keeps each by its word.
TEST(Scenes, OptionsAndSettingsGoThroughTheTable) {
  for (size_t i = 0; i < kScenes.size(); ++i) {
    ClientState s;
    s.menuScreen = kOptionsScreen;
    s.scene = static_cast<int>(i);
    const MenuItems items = menuItems(s);
    for (size_t j = 0; j < kScenes.size(); ++j) {
      const auto shown = std::find_if(items.items.begin(), items.items.begin() + items.count,
                                      [&](const MenuItem& m) { return m.name == kScenes[j].menuItem; });
      ASSERT_NE(shown, items.items.begin() + items.count) << j;
      EXPECT_EQ(shown->tint, i == j ? Tint::Green : Tint::Red) << i << " " << j;
      EXPECT_EQ(shown->text, &kScenes[j].label.current()) << j;
    }
    Settings settings;
    settings.scene = static_cast<int>(i);
    const SettingsRead read = parseSettings(writeSettings(settings));
    EXPECT_EQ(read.settings.scene, static_cast<int>(i));
  }
}

}  // namespace
}  // namespace korvo::app
