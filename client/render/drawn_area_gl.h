#pragma once
// Noting where a frame draws what moves (drawn_area.h). Drawing code calls
// the note functions with what it is about to draw under the current
// matrices; they do nothing unless a frame started noting, so the still
// part of a frame and picking note nothing. Depth counts as drawn when the
// depth test and depth writes are both on.

#include <array>
#include <span>

#include "client/render/drawn_area.h"

namespace korvo::render {

void startNotingDrawn(int width, int height);
// Stops noting and hands over what was noted.
DrawnArea stopNotingDrawn();
bool notingDrawn();

// The box from `low` to `high` in the coordinates of the current modelview.
void noteDrawnBox(const std::array<float, 3>& low, const std::array<float, 3>& high);
// Shapes of `perShape` homogeneous points each (x, y, z, w in turn) in the
// coordinates of the current modelview, each noted on its own.
void noteDrawnShapes(std::span<const float> points, size_t perShape);

}  // namespace korvo::render
