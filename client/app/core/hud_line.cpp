#include "client/app/core/hud_line.h"

#include <algorithm>
#include <utility>

#include "client/app/core/overlay_place.h"

namespace korvo::app {

namespace {

constexpr uint8_t kBlank = label(" ").codes[0];

// The line's box in the HUD column, in layout units from the window's top
// right: under the lower button, over the clock (with room for its larger
// last seconds), right of the board's frame.
constexpr Rect kLineBox{-103, -542, -3, -514};
// The scale of the orange cells the line starts from, the smallest it
// shrinks to, and the step between.
constexpr float kLargestScale = 0.4f;
constexpr float kSmallestScale = 0.2f;
constexpr float kScaleStep = 0.025f;

// How many cells of the orange font fit `width` units at `scale`.
size_t cellsIn(float width, float scale) {
  const GlyphBox glyph;
  const float room = width / scale - glyph.width;
  return room < 0 ? 0 : static_cast<size_t>(room / glyph.advance) + 1;
}

Label pieceOf(const Label& text, size_t from, size_t to) {
  while (to > from && text[to - 1] == kBlank) --to;
  Label piece;
  std::copy(text.codes.begin() + static_cast<std::ptrdiff_t>(from),
            text.codes.begin() + static_cast<std::ptrdiff_t>(to), piece.codes.begin());
  piece.count = to - from;
  return piece;
}

}  // namespace

void HudLine::show(const Text& text, int64_t now, int64_t seconds) {
  m_text = &text;
  m_until = now + seconds;
}

const Text* HudLine::at(int64_t now) const { return now < m_until ? m_text : nullptr; }

std::vector<Label> wrappedLines(const Label& text, size_t cells) {
  std::vector<Label> out;
  if (cells == 0) return out;
  const size_t n = text.size();
  size_t start = 0;
  // Each turn moves `start` on by one cell at least.
  while (start < n) {
    if (text[start] == kBlank) {
      ++start;
      continue;
    }
    size_t end = std::min(n, start + cells);
    if (end < n && text[end] != kBlank) {
      size_t blank = end;
      while (blank > start && text[blank - 1] != kBlank) --blank;
      if (blank > start) end = blank;
    }
    out.push_back(pieceOf(text, start, end));
    start = end;
  }
  return out;
}

HudLineText hudLineText(const Label& text, int width, int height) {
  const GlyphBox glyph;
  const float boxHeight = kLineBox.top - kLineBox.bottom;
  // The largest scale whose lines fit the box; the smallest one else.
  float scale = kLargestScale;
  std::vector<Label> lines = wrappedLines(text, cellsIn(kLineBox.right - kLineBox.left, scale));
  for (int i = 0; i < 16 && scale > kSmallestScale; ++i) {
    if (static_cast<float>(lines.size()) * glyph.height * scale <= boxHeight) break;
    scale = std::max(kSmallestScale, scale - kScaleStep);
    lines = wrappedLines(text, cellsIn(kLineBox.right - kLineBox.left, scale));
  }
  const float u = overlayScale(width, height);
  HudLineText placed;
  placed.lines = std::move(lines);
  placed.scale = scale * u;
  placed.step = glyph.height * scale * u;
  placed.x = static_cast<float>(width) + kLineBox.left * u;
  placed.top = static_cast<float>(height) + kLineBox.top * u - placed.step;
  return placed;
}

}  // namespace korvo::app
