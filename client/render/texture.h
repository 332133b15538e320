#pragma once

#include "client/render/image.h"

namespace korvo::render {

// Makes one mipmapped 2D texture from a loaded, non-empty image (repeat wrap,
// linear and linear-mipmap-linear filters) and stores its name in `name`.
void createTexture(const Image& image, unsigned int& name);

// Deletes the texture `name` and sets it to 0.
void deleteTexture(unsigned int& name);

}  // namespace korvo::render
