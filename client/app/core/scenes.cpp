/*
 * Finds scenes in kScenes, where a row's index is the scene's number. sceneOf falls back to the
 * first row, while the searches by item and by word give -1.
 */
#include "client/app/core/scenes.h"

namespace korvo::app {

const SceneInfo& sceneOf(int scene) {
  return scene >= 0 && static_cast<size_t>(scene) < kScenes.size() ? kScenes[static_cast<size_t>(scene)]
                                                                   : kScenes[0];
}

int sceneOfItem(int item) {
  for (size_t i = 0; i < kScenes.size(); ++i)
    if (kScenes[i].menuItem == item) return static_cast<int>(i);
  return -1;
}

int sceneOfWord(std::string_view word) {
  for (size_t i = 0; i < kScenes.size(); ++i)
    if (kScenes[i].word == word) return static_cast<int>(i);
  return -1;
}

}  // namespace korvo::app
