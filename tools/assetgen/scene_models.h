#pragma once
// The models around the board: lanterns, the temple set and the universe set,
// each in the coordinates the client draws it in.

#include "tools/assetgen/model_data.h"

namespace korvo::assetgen {

ModelData lanternStandModel();
ModelData lanternPaperModel();
ModelData templeRoomModel();
ModelData bowlsModel();
ModelData figureModel();
// First screen behind the figure, second one along the +z side.
ModelData screenModel(int which);
ModelData earthModel();
ModelData moonModel();

}  // namespace korvo::assetgen
