/*
 * Stores colours without multiplying them by alpha and sends each drawing operation through blend,
 * which does the clipping and compositing. Fills work out a coverage per pixel and paste uses full
 * coverage, so call order decides what lies on top. bytes rounds to 8 bits only at the end.
 */
#include "tools/assetgen/picture.h"

#include <algorithm>
#include <cmath>

namespace korvo::assetgen {

Rgba mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Picture::Picture(int width, int height, Rgba fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill) {}

void Picture::blend(int x, int y, const Rgba& colour, float cover) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  const float sa = std::clamp(colour.a * cover, 0.0f, 1.0f);
  if (sa <= 0) return;
  Rgba& d = at(x, y);
  const float outA = sa + d.a * (1 - sa);
  if (outA <= 0) return;
  // Dividing by outA undoes the alpha weighting. On an empty pixel the new colour is taken whole;
  // red at alpha 0.5 over opaque blue gives 0.5 of each.
  const auto channel = [&](float s, float dc) { return (s * sa + dc * d.a * (1 - sa)) / outA; };
  d = {channel(colour.r, d.r), channel(colour.g, d.g), channel(colour.b, d.b), outA};
}

void Picture::fillRect(float x0, float y0, float x1, float y1, const Rgba& colour) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(m_width - 1, static_cast<int>(std::ceil(x1)));
  const int iy1 = std::min(m_height - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y) {
    // Coverage is the overlap of pixel and rectangle on each axis: an edge at 1.25 gives pixel 1 a
    // share of 0.75.
    const float cy = std::clamp(std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0), 0.0f, 1.0f);
    for (int x = ix0; x <= ix1; ++x) {
      const float cx = std::clamp(std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), x0), 0.0f, 1.0f);
      blend(x, y, colour, cx * cy);
    }
  }
}

void Picture::fillDisc(float cx, float cy, float radius, const Rgba& colour) {
  const int x0 = std::max(0, static_cast<int>(cx - radius - 1));
  const int x1 = std::min(m_width - 1, static_cast<int>(cx + radius + 1));
  const int y0 = std::max(0, static_cast<int>(cy - radius - 1));
  const int y1 = std::min(m_height - 1, static_cast<int>(cy + radius + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Measured from the pixel centre; a centre exactly on the rim gets 0.5.
      blend(x, y, colour, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
    }
  }
}

void Picture::paste(const Picture& source, int x, int y) {
  for (int sy = 0; sy < source.height(); ++sy) {
    for (int sx = 0; sx < source.width(); ++sx) blend(x + sx, y + sy, source.at(sx, sy), 1.0f);
  }
}

std::vector<uint8_t> Picture::bytes() const {
  std::vector<uint8_t> out;
  out.reserve(m_pixels.size() * 4);
  const auto byte = [](float v) {
    // Clamps first, so values out of range cannot wrap; 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (const Rgba& p : m_pixels) {
    out.push_back(byte(p.r));
    out.push_back(byte(p.g));
    out.push_back(byte(p.b));
    out.push_back(byte(p.a));
  }
  return out;
}

}  // namespace korvo::assetgen
