#pragma once
// The board and the two stones of one board size.

#include "tools/assetgen/model_data.h"

namespace korvo::assetgen {

// Board texture file of an N-line board, as its material names it.
const char* boardTextureName(int lines);
ModelData boardModel(int lines);
ModelData stoneModel(int lines, bool white);

}  // namespace korvo::assetgen
