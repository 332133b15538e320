#pragma once
// Paints rendered glyphs and simple vector shapes onto pictures: a glyph gets
// a dark outline and a soft drop shadow so it reads over any background;
// shapes are given as signed distance functions and painted anti-aliased.

#include <functional>

#include "tools/assetgen/font_raster.h"
#include "tools/assetgen/picture.h"

namespace korvo::assetgen {

struct LetterStyle {
  Rgba top;      // fill at the top of the glyph box
  Rgba bottom;   // fill at the bottom of the glyph box
  Rgba outline;  // drawn around the fill
  float outlineWidth = 1.5f;
  float shadowOffset = 1.5f;
  float shadowAlpha = 0.5f;
  float boxTop = 0;  // rows of the picture the fill gradient spans
  float boxBottom = 1;
};

// Paints `glyph` with its pen at x = penX, its baseline at row baseline.
void stampGlyph(Picture& picture, const GlyphBitmap& glyph, int penX, int baseline, const LetterStyle& style);

// Signed distance in pixels from (x, y) to a shape: negative inside.
using Distance = std::function<float(float x, float y)>;

Distance circleShape(float cx, float cy, float radius);
Distance segmentShape(float x0, float y0, float x1, float y1, float halfWidth);
// Arc of a ring between two angles (radians, counter-clockwise on screen,
// 0 to the right), with round ends.
Distance arcShape(float cx, float cy, float radius, float halfWidth, float from, float to);
Distance triangleShape(float x0, float y0, float x1, float y1, float x2, float y2);
Distance roundBoxShape(float x0, float y0, float x1, float y1, float corner);

// Paints the inside of `shape`; `grow` widens it (for outlines and glows).
void paintShape(Picture& picture, const Distance& shape, const Rgba& colour, float grow = 0);

}  // namespace korvo::assetgen
