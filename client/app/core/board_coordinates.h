#pragma once
// The coordinates along the board's edges as Go programs write them (and as
// GTP names the points): column letters A to T without I under the board,
// row numbers from 1 at the bottom on its left; and the start camera's
// height over each board. GL-free: the view projects each label's point
// and draws it where labelPen puts it.

#include <cstddef>
#include <vector>

#include "client/app/core/labels.h"
#include "client/app/core/overlay_place.h"

namespace korvo::app {

// One label and the point of the client's board (X from the left, Y from
// the top) it is centred on: a column's under the bottom row (Y = n + 1),
// a row's left of the first column (X = 0).
struct EdgeLabel {
  Label text;
  int x = 0;
  int y = 0;
};
std::vector<EdgeLabel> edgeLabels(int n);

// The labels' size, in the orange font's units per pixel.
float edgeLabelScale(int n, int width, int height);

// Where a label of `glyphs` cells starts (window pixels from the lower
// left) so that it is centred on (x, y) and lies wholly inside a width x
// height window: a label beyond an edge of the window stays at that edge.
struct LabelPen {
  float x = 0;
  float y = 0;
};
LabelPen labelPen(float x, float y, size_t glyphs, const GlyphBox& glyph, float scale, int width, int height);

// The start camera's height above the floor: on 9 x 9 higher than on
// 19 x 19, so that the top and bottom rows' stones show whole.
float boardViewHeight(int n);

}  // namespace korvo::app
