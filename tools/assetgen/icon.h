#pragma once
// The desktop icon: a corner of a wooden board with a black and a white
// stone, drawn at any size.

#include "tools/assetgen/picture.h"

namespace korvo::assetgen {

Picture iconPicture(int size);

}  // namespace korvo::assetgen
