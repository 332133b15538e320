/*
 * Hashes the four lattice points around a position, blends them with eased weights and stacks
 * octaves of the result; no state is kept, so equal arguments give equal values.
 */
#include "tools/assetgen/noise.h"

#include <cmath>

namespace korvo::assetgen {

namespace {

int wrap(int v, int period) {
  if (period <= 0) return v;
  // The remainder keeps the sign of v: -1 with period 8 gives -1, corrected to 7.
  const int m = v % period;
  return m < 0 ? m + period : m;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float hashUnit(int x, int y, uint32_t seed) {
  uint32_t h =
      static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float valueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  const auto at = [&](int dx, int dy) {
    return hashUnit(wrap(ix + dx, periodX), wrap(iy + dy, periodY), seed);
  };
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, uint32_t seed, int octaves, int periodX, int periodY) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += valueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u, periodX, periodY) * weight;
    total += weight;
    x *= 2;
    y *= 2;
    // Periods double with the frequency, or the finer layers would not tile.
    periodX *= 2;
    periodY *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

}  // namespace korvo::assetgen
