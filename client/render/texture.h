#pragma once

#include "client/render/image.h"
#include "client/render/level_of_detail.h"

namespace korvo::render {

// Makes one mipmapped 2D texture from a loaded, non-empty image (repeat wrap,
// linear and linear-mipmap-linear filters) and stores its name in `name`.
void createTexture(const Image& image, unsigned int& name);

// Sets the bound texture's minifying filter for `detail`: full blends the
// two nearest mipmap levels (as made), low samples the nearer one alone,
// bilinear instead of trilinear: some 5 % of a moving frame on a software
// renderer, and the picture off by a few levels at most.
void setTextureDetail(Detail detail);

// Deletes the texture `name` and sets it to 0.
void deleteTexture(unsigned int& name);

}  // namespace korvo::render
