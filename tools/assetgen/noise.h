#pragma once
// Deterministic value noise for the generated textures: a fixed integer hash,
// so every run paints the same pixels. Noise can wrap with a period so that
// textures tile.

#include <cstdint>

namespace korvo::assetgen {

// Uniform value in [0, 1) for an integer lattice point and a seed.
float hashUnit(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1); wraps every periodX / periodY lattice cells
// when those are positive.
float valueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);

// Sum of `octaves` noise layers, each twice the frequency and half the
// weight of the one before; result in [0, 1).
float fractalNoise(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

}  // namespace korvo::assetgen
