/*
 * Locates the generated folder and loads models and pictures from it for the asset tests. Both
 * loaders report a failed read without stopping the test, so callers check the result before they
 * index into it.
 */
#include "tests/assets/asset_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "client/render/model_parser.h"

namespace korvo::assets_test {

std::string modelosDir() {
  if (const char* bin = std::getenv("KORVO_BIN")) return std::string(bin) + "/modelos";
  return KORVO_MODELOS;
}

std::string modelosPath(std::string_view file) { return modelosDir() + "/" + std::string(file); }

render::ModelData loadModel(std::string_view file) {
  render::ModelData model;
  const render::LoadResult result = render::read3dsFile(modelosPath(file), model);
  // ASSERT_TRUE cannot stand here: it returns without a value, and this function must return a
  // model.
  EXPECT_TRUE(result.ok) << file << ": " << result.reason;
  return model;
}

render::Image loadPicture(std::string_view file) {
  render::Image image;
  const render::LoadResult result = image.readTga(modelosPath(file));
  EXPECT_TRUE(result.ok) << file << ": " << result.reason;
  return image;
}

const render::Material* findMaterial(const render::ModelData& model, const std::string& name) {
  // The first match wins; the pointer lies inside `model` and dies with it.
  for (const render::Material& m : model.materials) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

}  // namespace korvo::assets_test
