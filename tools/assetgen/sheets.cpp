#include "tools/assetgen/sheets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "client/render/glyph_map.h"
#include "tools/assetgen/font_raster.h"
#include "tools/assetgen/lettering.h"

namespace korvo::assetgen {

using render::kOrangeCellCount;
using render::kOrangeCells;
using render::kOrangeColumns;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSheetSize = 256;
constexpr int kOrangeCell = kSheetSize / kOrangeColumns;
constexpr float kOrangeAdvance = 25.0f;
constexpr int kOrangePixels = 25;
constexpr int kOrangeInkWidth = 20;
// Blank columns at the left of every cell: mipmaps and linear filtering of
// the neighbouring quad read a texel or two across the cell's edge.
constexpr float kOrangeGutter = 1.5f;
constexpr int kOrangeBaseline = 25;  // rows from the cell top; leaves room for accents and the cedilla
constexpr int kLogoCell = 64;
constexpr int kLogoAdvance = 55;
constexpr int kLogoTiles = 8;
constexpr int kButtonCell = 64;

// Left edge of the glyph box, so its ink is centred on `centre`.
int centredPen(const GlyphBitmap& g, float centre) {
  return static_cast<int>(
      std::lround(centre - (static_cast<float>(g.left) + static_cast<float>(g.width) / 2)));
}

}  // namespace

bool orangeSheet(const FontFiles& fonts, Picture& out) {
  FontRaster raster;
  if (!raster.open(fonts.text, kOrangePixels)) return false;
  out = Picture(kSheetSize, render::kOrangeRows * kOrangeCell);
  for (int cell = 0; cell < kOrangeCellCount; ++cell) {
    const char32_t sign = kOrangeCells[static_cast<size_t>(cell)];
    if (sign == 0 || sign == U' ') continue;
    const int x0 = (cell % kOrangeColumns) * kOrangeCell, y0 = (cell / kOrangeColumns) * kOrangeCell;
    // The widest capitals are narrowed to fit the advance with their rim.
    GlyphBitmap g = raster.render(sign);
    if (g.width > kOrangeInkWidth) {
      raster.setWidthScale(static_cast<float>(kOrangeInkWidth) / static_cast<float>(g.width));
      g = raster.render(sign);
      raster.setWidthScale(1.0f);
    }
    const LetterStyle style{{1.0f, 0.98f, 0.93f, 1},
                            {1.0f, 0.86f, 0.66f, 1},
                            {0.10f, 0.05f, 0.02f, 1},
                            1.4f,
                            1.0f,
                            0.45f,
                            static_cast<float>(kOrangeBaseline - 18),
                            static_cast<float>(kOrangeBaseline)};
    // Painted inside its own cell, so no rim or descender reaches a neighbour.
    Picture glyph(kOrangeCell, kOrangeCell);
    stampGlyph(glyph, g, centredPen(g, kOrangeAdvance / 2 + kOrangeGutter), kOrangeBaseline, style);
    out.paste(glyph, x0, y0);
  }
  return true;
}

namespace {

// A shaded stone for the logo's ends, lit from the upper left.
void paintStone(Picture& p, float cx, float cy, float radius, bool white) {
  for (int y = static_cast<int>(cy - radius - 2); y <= static_cast<int>(cy + radius + 2); ++y) {
    for (int x = static_cast<int>(cx - radius - 2); x <= static_cast<int>(cx + radius + 2); ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d = std::hypot(dx, dy);
      const float cover = std::clamp((1 - d) * radius + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      const float spot = std::exp(-(std::pow(dx + 0.35f, 2.0f) + std::pow(dy + 0.4f, 2.0f)) * 9.0f);
      const float shade = 1 - 0.35f * std::clamp(dx * 0.5f + dy * 0.7f + 0.2f, 0.0f, 1.0f) * d;
      const float v = white ? (0.80f + 0.18f * spot) * shade + 0.05f : 0.06f + 0.10f * (1 - d) + 0.55f * spot;
      p.blend(x, y, {v, v, white ? v * 0.97f : v * 1.05f, 1}, cover);
    }
  }
}

}  // namespace

bool titleSheet(const FontFiles& fonts, Picture& out) {
  FontRaster raster;
  if (!raster.open(fonts.title, 58)) return false;
  Picture strip(kLogoAdvance * kLogoTiles, kLogoCell);
  const float width = static_cast<float>(strip.width());
  // A lacquer-red band with a gold rule, a black stone at one end and a
  // white one at the other, and the name over the band.
  paintShape(strip, roundBoxShape(34, 38, width - 34, 50, 6), {0.02f, 0.01f, 0.0f, 0.5f}, 1.5f);
  paintShape(strip, roundBoxShape(34, 38, width - 34, 50, 6), {0.62f, 0.10f, 0.06f, 1});
  paintShape(strip, segmentShape(44, 44, width - 44, 44, 0.9f), {1.0f, 0.80f, 0.40f, 1});
  paintStone(strip, 28, 44, 17, false);
  paintStone(strip, width - 28, 44, 17, true);
  constexpr std::u32string_view kLogo = U"KORVO";
  constexpr float kSlot = 64;
  const float first = (width - kSlot * static_cast<float>(kLogo.size())) / 2;
  const LetterStyle style{
      {1.0f, 0.95f, 0.66f, 1}, {0.88f, 0.54f, 0.12f, 1}, {0.18f, 0.07f, 0.02f, 1}, 2.2f, 2.0f, 0.6f, 8, 50};
  for (size_t i = 0; i < kLogo.size(); ++i) {
    const GlyphBitmap g = raster.render(kLogo[i]);
    stampGlyph(strip, g, centredPen(g, first + kSlot * (static_cast<float>(i) + 0.5f)), 50, style);
  }
  out = Picture(kSheetSize, kSheetSize);
  const int columns = kSheetSize / kLogoCell;
  for (int tile = 0; tile < kLogoTiles; ++tile) {
    const int cx = (tile % columns) * kLogoCell, cy = (tile / columns) * kLogoCell;
    for (int y = 0; y < kLogoCell; ++y) {
      for (int x = 0; x < kLogoAdvance; ++x) out.at(cx + x, cy + y) = strip.at(tile * kLogoAdvance + x, y);
    }
  }
  return true;
}

namespace {

// One button face: a dark disc with a gold ring and a white symbol.
Picture buttonFace(int kind, bool lit) {
  Picture p(kButtonCell, kButtonCell);
  const float c = kButtonCell / 2.0f;
  if (lit) paintShape(p, circleShape(c, c, 27), {1.0f, 0.75f, 0.30f, 0.35f}, 3);
  paintShape(p, circleShape(c, c, 27), {0.10f, 0.06f, 0.04f, 0.80f});
  paintShape(p, arcShape(c, c, 26, 1.6f, 0, 2 * kPi),
             lit ? Rgba{1.0f, 0.85f, 0.45f, 1} : Rgba{0.78f, 0.58f, 0.28f, 1});
  const Rgba ink = lit ? Rgba{1.0f, 1.0f, 0.92f, 1} : Rgba{0.92f, 0.90f, 0.84f, 1};
  switch (kind) {
    case 0: {  // undo: an arrow curving back to the left
      paintShape(p, arcShape(c + 3, c + 3, 12, 2.8f, -0.55f * kPi, 0.5f * kPi), ink);
      paintShape(p, triangleShape(c + 1, c - 17, c + 1, c - 1, c - 11, c - 9), ink);
      break;
    }
    case 1: {  // pass: a skip-ahead sign
      paintShape(p, triangleShape(c - 16, c - 11, c - 16, c + 11, c - 2, c), ink);
      paintShape(p, triangleShape(c - 3, c - 11, c - 3, c + 11, c + 11, c), ink);
      paintShape(p, roundBoxShape(c + 12, c - 11, c + 17, c + 11, 1), ink);
      break;
    }
    case 2: {  // count: an abacus frame with beads
      const Distance frame = roundBoxShape(c - 17, c - 14, c + 17, c + 14, 3);
      paintShape(
          p, [frame](float x, float y) { return std::abs(frame(x, y)) - 1.6f; }, ink);
      for (int row = 0; row < 3; ++row) {
        const float y = c - 7 + 7.0f * row;
        paintShape(p, segmentShape(c - 15, y, c + 15, y, 0.7f), ink);
        for (int b = 0; b < 3; ++b) {
          const float x = (row == 1 ? c + 4 : c - 11) + 5.0f * b;
          paintShape(p, circleShape(x, y, 2.4f), Rgba{0.95f, 0.55f, 0.20f, 1});
        }
      }
      break;
    }
    case 4: {  // hint: a stone with rays, the move to look at
      paintShape(p, circleShape(c, c, 8), ink);
      for (int ray = 0; ray < 8; ++ray) {
        const float a = kPi * static_cast<float>(ray) / 4;
        paintShape(p,
                   segmentShape(c + 12 * std::cos(a), c + 12 * std::sin(a), c + 18 * std::cos(a),
                                c + 18 * std::sin(a), 1.3f),
                   ink);
      }
      break;
    }
    default: {  // replay: a play sign inside a turning arrow
      paintShape(p, arcShape(c, c, 16, 2.2f, 0.25f * kPi, 1.85f * kPi), ink);
      paintShape(p, triangleShape(c + 17, c - 17, c + 21, c - 5, c + 8, c - 8), ink);
      paintShape(p, triangleShape(c - 5, c - 8, c - 5, c + 8, c + 8, c), ink);
      break;
    }
  }
  return p;
}

}  // namespace

Picture buttonSheet() {
  Picture out = Picture(kSheetSize, kSheetSize);
  const int columns = kSheetSize / kButtonCell;
  // Cells in pairs, plain then highlighted: undo, pass, count, replay, hint.
  for (int kind = 0; kind < 5; ++kind) {
    for (int lit = 0; lit < 2; ++lit) {
      const int cell = kind * 2 + lit;
      out.paste(buttonFace(kind, lit == 1), (cell % columns) * kButtonCell, (cell / columns) * kButtonCell);
    }
  }
  return out;
}

Picture glowSprite() {
  constexpr int kSize = 64;
  Picture p(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float r = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
      const float a = r >= 1 ? 0.0f : std::exp(-r * r * 5.0f) * (1 - r * r);
      p.at(x, y) = {1, 1, 1, a};
    }
  }
  return p;
}

Picture starSprite() {
  constexpr int kSize = 64;
  Picture p(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f - kSize / 2.0f) / (kSize / 2.0f),
                  dy = (y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
      const float r = std::hypot(dx, dy);
      const float core = std::exp(-r * r * 40.0f);
      const float halo = std::exp(-r * r * 8.0f) * 0.35f;
      // Four long spikes along the axes, four short ones on the diagonals.
      const float spikes = std::exp(-std::abs(dx) * 40.0f) * std::max(0.0f, 1 - std::abs(dy)) +
                           std::exp(-std::abs(dy) * 40.0f) * std::max(0.0f, 1 - std::abs(dx));
      const float du = (dx + dy) * 0.7071f, dv = (dx - dy) * 0.7071f;
      const float diagonals = 0.4f * (std::exp(-std::abs(du) * 50.0f) * std::max(0.0f, 1 - 2 * std::abs(dv)) +
                                      std::exp(-std::abs(dv) * 50.0f) * std::max(0.0f, 1 - 2 * std::abs(du)));
      const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
      const float a = std::clamp((core + halo + spikes + diagonals) * fade, 0.0f, 1.0f);
      p.at(x, y) = {1, 1, 1, a};
    }
  }
  return p;
}

}  // namespace korvo::assetgen
