#pragma once
// The painted textures the models name. Each is a pure function of its
// arguments, so the files come out the same on every run.

#include <cstdint>

#include "tools/assetgen/picture.h"

namespace korvo::assetgen {

// Straight-grained wood; grain runs along the picture's rows. `lines` is the
// darkness of the thin ring lines (0 to 1).
Picture woodTexture(int size, Rgba light, Rgba dark, uint32_t seed, float rings, float lines = 0.45f);
// The board top: wood with N lines each way and the star points, the outer
// lines `gridFraction` of the side apart, centred.
Picture boardTopTexture(int size, int lines, float gridFraction);
Picture tatamiTexture(int size);
Picture shojiTexture(int size);
Picture ceilingTexture(int size);
Picture lanternPaperTexture(int size);
// A painted folding-screen panel set: `variant` 0 mountains and sun, 1 pines
// and cranes; the picture spans all panels side by side.
Picture screenPainting(int width, int height, int variant);
Picture robeTexture(int size);
Picture earthTexture(int width, int height);
Picture moonTexture(int width, int height);

}  // namespace korvo::assetgen
