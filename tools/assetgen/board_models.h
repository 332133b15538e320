#pragma once
// The board and the two stones of one board size.

#include <string>

#include "tools/assetgen/model_data.h"

namespace korvo::assetgen {

ModelData boardModel(int lines);
// A stone of an N-line board; `low` gives the low-detail one drawn while
// the camera moves.
ModelData stoneModel(int lines, bool white, bool low = false);
// The file of that stone (render/asset_names.h).
std::string stoneFileName(int lines, bool white, bool low);

}  // namespace korvo::assetgen
