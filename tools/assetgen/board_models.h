#pragma once
// The board and the two stones of one board size.

#include <string>

#include "tools/assetgen/model_data.h"

namespace korvo::assetgen {

// Board texture file of an N-line board, as its material names it.
const char* boardTextureName(int lines);
ModelData boardModel(int lines);
// A stone of an N-line board; `low` gives the low-detail one drawn while
// the camera moves.
ModelData stoneModel(int lines, bool white, bool low = false);
// "peca_branca_19x19.3DS", "peca_preta_19x19_simples.3DS" and the like.
std::string stoneFileName(int lines, bool white, bool low);

}  // namespace korvo::assetgen
