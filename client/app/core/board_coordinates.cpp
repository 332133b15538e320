/*
 * Makes the letters and row numbers around the board and works out their scale, their place in the
 * window and the height of the view. edgeLabels() gives places just off the grid, letters in row n
 * + 1 and numbers in column 0.
 */
#include "client/app/core/board_coordinates.h"

#include <algorithm>
#include <string>

#include "client/render/camera.h"
#include "client/render/glyph_map.h"
#include "go/point.h"

namespace korvo::app {

namespace {

constexpr float kLabelScale19 = 0.5f;
constexpr float kLabelScale9 = 0.6f;
constexpr float kViewHeight19 = render::kBoardViewHeight;
constexpr float kViewHeight9 = 2.7f;

Label labelOf(const std::string& text) {
  Label label;
  for (const char c : text) {
    const int cell = render::glyphCell(static_cast<char32_t>(c));
    // Characters without a glyph, and those beyond the label's capacity, are dropped.
    if (cell >= 0 && label.count < kLabelCapacity) label.codes[label.count++] = static_cast<uint8_t>(cell);
  }
  return label;
}

}  // namespace

std::vector<EdgeLabel> edgeLabels(int n) {
  std::vector<EdgeLabel> labels;
  // Also keeps the column index below within the letters there are.
  if (n < 1 || n > go::kMaxLetteredSize) return labels;
  for (int x = 1; x <= n; ++x)
    labels.push_back({labelOf(std::string(1, go::kColumnLetters[static_cast<size_t>(x - 1)])), x, n + 1});
  for (int y = 1; y <= n; ++y) labels.push_back({labelOf(std::to_string(go::gtpRow(y, n))), 0, y});
  return labels;
}

float edgeLabelScale(int n, int width, int height) {
  return (n <= 9 ? kLabelScale9 : kLabelScale19) * overlayScale(width, height);
}

LabelPen labelPen(float x, float y, size_t glyphs, const GlyphBox& glyph, float scale, int width,
                  int height) {
  // The last glyph counts by its width, the others by their advance: two glyphs with advance 10
  // and width 12 at scale 0.5 take 11.
  const float w = (glyph.advance * static_cast<float>(glyphs > 0 ? glyphs - 1 : 0) + glyph.width) * scale;
  const float h = glyph.height * scale;
  const auto within = [](float start, float size, int room) {
    // std::clamp needs its upper bound not below the lower one. Text larger than the window
    // therefore starts at 0.
    return std::clamp(start, 0.0f, std::max(0.0f, static_cast<float>(room) - size));
  };
  return {within(x - w / 2, w, width), within(y - h / 2, h, height)};
}

float boardViewHeight(int n) { return n <= 9 ? kViewHeight9 : kViewHeight19; }

}  // namespace korvo::app
