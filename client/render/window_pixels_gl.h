#pragma once
// Drawing in window pixels: a projection of one unit per pixel from the
// lower-left corner, the raster position at the origin, and every fragment
// stage that could alter a copied pixel off. What begin changes, end puts
// back.

namespace korvo::render {

void beginWindowPixels(int width, int height);
void endWindowPixels();

}  // namespace korvo::render
