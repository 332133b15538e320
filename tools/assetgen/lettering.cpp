/*
 * Draws glyphs and vector shapes into a Picture by blending a colour into each pixel by its
 * coverage. For a glyph, stampGlyph has dilate grow the rendered coverage into a wider ring, then
 * layers shadow, outline and fill. The shape functions return closures giving a signed distance in
 * pixels, and paintShape samples such a closure at pixel centres to get its coverage. The closures
 * copy their parameters, so they may outlive the call that made them.
 */
#include "tools/assetgen/lettering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace korvo::assetgen {

namespace {

// Coverage of the glyph widened by `radius` pixels.
std::vector<float> dilate(const GlyphBitmap& g, int pad, float radius) {
  const int w = g.width + 2 * pad, h = g.height + 2 * pad;
  std::vector<float> out(static_cast<size_t>(w) * h, 0.0f);
  // The falloff below reaches zero at radius + 0.5, so this window holds every offset that counts;
  // a radius of 1.5 gives 3 pixels each way.
  const int reach = static_cast<int>(std::ceil(radius)) + 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const float fall = std::clamp(
              radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
          if (fall <= 0) continue;
          // The strongest neighbour wins instead of a sum, which keeps the result within 0..1.
          best = std::max(best, g.at(x - pad + dx, y - pad + dy) * fall);
        }
      }
      out[static_cast<size_t>(y) * w + x] = best;
    }
  }
  return out;
}

}  // namespace

void stampGlyph(Picture& picture, const GlyphBitmap& glyph, int penX, int baseline,
                const LetterStyle& style) {
  if (glyph.width == 0) return;
  // Room for the outline and the shifted shadow with their soft edges; the default style gives
  // ceil(1.5 + 1.5) + 2 = 5 pixels a side.
  const int pad = static_cast<int>(std::ceil(style.outlineWidth + style.shadowOffset)) + 2;
  const int w = glyph.width + 2 * pad, h = glyph.height + 2 * pad;
  const std::vector<float> ring = dilate(glyph, pad, style.outlineWidth);
  // glyph.top counts upward from the baseline while picture rows count downward, so it is
  // subtracted.
  const int originX = penX + glyph.left - pad, originY = baseline - glyph.top - pad;
  const int shift = static_cast<int>(std::lround(style.shadowOffset));
  const auto ringAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
    return ring[static_cast<size_t>(y) * w + x];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int px = originX + x, py = originY + y;
      // The order of the three blends matters: the fill must come last to lie over the outline,
      // and the outline over the shadow.
      const float shadow = ringAt(x - shift, y - shift);
      if (shadow > 0) picture.blend(px, py, {0, 0, 0, 1}, shadow * style.shadowAlpha);
      const float edge = ringAt(x, y);
      if (edge > 0) picture.blend(px, py, style.outline, edge);
      const float fill = glyph.at(x - pad, y - pad);
      if (fill > 0) {
        // The gradient follows picture rows, not the glyph's own height, so letters stamped with
        // one style and baseline shade alike. boxBottom must differ from boxTop.
        const float t = std::clamp((static_cast<float>(py) - style.boxTop) / (style.boxBottom - style.boxTop),
                                   0.0f, 1.0f);
        picture.blend(px, py, mix(style.top, style.bottom, t), fill);
      }
    }
  }
}

Distance circleShape(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Distance segmentShape(float x0, float y0, float x1, float y1, float halfWidth) {
  return [=](float x, float y) {
    const float dx = x1 - x0, dy = y1 - y0;
    // Clamping the projection to the segment gives it round ends. The two end points must differ,
    // or this divides by zero.
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - halfWidth;
  };
}

Distance arcShape(float cx, float cy, float radius, float halfWidth, float from, float to) {
  return [=](float x, float y) {
    // Screen rows grow downward, so counter-clockwise angles use -dy.
    float a = std::atan2(-(y - cy), x - cx);
    // The angle is brought into the turn that starts at `from`, so an arc may cross zero: from 5.5
    // to 7, a point at 0.3 is compared as 6.58. `to` must not be below `from`.
    const float twoPi = 2 * std::numbers::pi_v<float>;
    while (a < from) a += twoPi;
    while (a >= from + twoPi) a -= twoPi;
    if (a <= to) return std::abs(std::hypot(x - cx, y - cy) - radius) - halfWidth;
    const auto endDistance = [&](float angle) {
      return std::hypot(x - (cx + radius * std::cos(angle)), y - (cy - radius * std::sin(angle)));
    };
    // Beyond the arc's angles the nearer end point decides, which makes the round caps.
    return std::min(endDistance(from), endDistance(to)) - halfWidth;
  };
}

Distance triangleShape(float x0, float y0, float x1, float y1, float x2, float y2) {
  return [=](float x, float y) {
    const float px[3] = {x0, x1, x2}, py[3] = {y0, y1, y2};
    float best = 1e9f;
    int sign = 0;
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const float ex = px[j] - px[i], ey = py[j] - py[i];
      const float t = std::clamp(((x - px[i]) * ex + (y - py[i]) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      best = std::min(best, std::hypot(x - (px[i] + t * ex), y - (py[i] + t * ey)));
      const float side = ex * (y - py[i]) - ey * (x - px[i]);
      sign += side > 0 ? 1 : -1;
    }
    // Being on the same side of all three edges means inside, so the corners may be given in
    // either winding.
    const bool inside = sign == 3 || sign == -3;
    return inside ? -best : best;
  };
}

Distance roundBoxShape(float x0, float y0, float x1, float y1, float corner) {
  return [=](float x, float y) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - corner, hy = (y1 - y0) / 2 - corner;
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    // The box is shrunk by `corner` and the distance then reduced by it, which rounds the corners.
    // For a box from 0 to 10 with corner 2, the centre gives -3 - 2 = -5. `corner` must not exceed
    // half the shorter side.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
  };
}

void paintShape(Picture& picture, const Distance& shape, const Rgba& colour, float grow) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const float d = shape(x + 0.5f, y + 0.5f) - grow;
      // An edge through the pixel's centre covers half of it; coverage runs from 0 to 1 over one
      // pixel across the edge.
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover > 0) picture.blend(x, y, colour, cover);
    }
  }
}

}  // namespace korvo::assetgen
