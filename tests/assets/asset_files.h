#pragma once
// Access to the generated modelos/ folder for the asset tests.

#include <string>
#include <string_view>

#include "client/render/image.h"
#include "client/render/model_data.h"

namespace korvo::assets_test {

// The folder the build generated (KORVO_BIN/modelos when KORVO_BIN is set).
std::string modelosDir();
std::string modelosPath(std::string_view file);

// Reads a generated file with the client's parser or decoder; a failure
// records a test failure with the reason and leaves the output empty.
render::ModelData loadModel(std::string_view file);
render::Image loadPicture(std::string_view file);

// Material of a face group by name, or nullptr.
const render::Material* findMaterial(const render::ModelData& model, const std::string& name);

}  // namespace korvo::assets_test
