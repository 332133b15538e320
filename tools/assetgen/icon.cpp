/*
 * Paints from back to front: board, lines, then each stone as shadow, body and highlight. All
 * measures are shares of the size, so the layout is the same at any resolution. The order matters,
 * since the stones overlap and the white one has to lie over the black.
 */
#include "tools/assetgen/icon.h"

namespace korvo::assetgen {

namespace {

constexpr int kLines = 4;
constexpr float kMarginShare = 0.06f;  // transparent border, of the size
constexpr float kLineShare = 0.02f;
constexpr float kStoneShare = 0.2f;  // stone radius, of the size

}  // namespace

Picture iconPicture(int size) {
  const float s = static_cast<float>(size);
  Picture p(size, size);
  const float margin = s * kMarginShare;
  p.fillRect(margin, margin, s - margin, s - margin, {0.86f, 0.64f, 0.34f, 1});
  // Lines run off the board's right and bottom: a corner of a larger board.
  const float step = (s - 2 * margin) / kLines;
  const float first = margin + step / 2;
  // The extra half pixel keeps lines at least one pixel wide: at size 16 the half width is 0.66.
  const float half = s * kLineShare / 2 + 0.5f;
  const Rgba line{0.18f, 0.11f, 0.05f, 1};
  for (int i = 0; i < kLines; ++i) {
    const float at = first + step * static_cast<float>(i);
    p.fillRect(at - half, first - half, at + half, s - margin, line);
    p.fillRect(first - half, at - half, s - margin, at + half, line);
  }
  const float r = s * kStoneShare;
  // At size 100 the black centre is at 39 and the white at 61, both on the diagonal.
  const float bx = first + step, by = first + step;
  const float wx = first + 2 * step, wy = first + 2 * step;
  p.fillDisc(bx + r * 0.08f, by + r * 0.1f, r, {0, 0, 0, 0.35f});  // shadow
  p.fillDisc(bx, by, r, {0.08f, 0.08f, 0.1f, 1});
  p.fillDisc(bx - r * 0.35f, by - r * 0.35f, r * 0.25f, {0.5f, 0.5f, 0.55f, 0.6f});
  p.fillDisc(wx + r * 0.08f, wy + r * 0.1f, r, {0, 0, 0, 0.35f});
  p.fillDisc(wx, wy, r, {0.93f, 0.93f, 0.9f, 1});
  p.fillDisc(wx - r * 0.35f, wy - r * 0.35f, r * 0.3f, {1, 1, 1, 0.8f});
  return p;
}

}  // namespace korvo::assetgen
