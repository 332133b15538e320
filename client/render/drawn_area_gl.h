#pragma once
// Noting where a frame draws (drawn_area.h). Drawing code calls the note
// functions with what it is about to draw under the current matrices.
//
// Two records, each off until started, so the still part of a frame and
// picking note nothing:
//   moving:  the area of what moves (models, particles), with depth where
//            the depth test and depth writes are both on;
//   items:   the overlay's texts and panels, each with a signature of what
//            it draws and the state it draws in.
// While a hook is set, it sees the rectangles of each note before the
// drawing they announce.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "client/render/drawn_area.h"

namespace korvo::render {

void startNotingDrawn(int width, int height);
// Stops noting and hands over what was noted.
DrawnArea stopNotingDrawn();
bool notingDrawn();

void startLoggingItems();
std::vector<DrawnItem> stopLoggingItems();

using BeforeDrawing = std::function<void(std::span<const PixelRect>)>;
// An empty hook removes it.
void setBeforeDrawing(BeforeDrawing hook);

// The box from `low` to `high` in the coordinates of the current modelview.
// An overlay item gives a non-zero `content` that tells apart items drawn
// alike (the bytes of a text); with 0 it counts as changed in every frame.
void noteDrawnBox(const std::array<float, 3>& low, const std::array<float, 3>& high,
                  std::uint64_t content = 0);
// Shapes of `perShape` homogeneous points each (x, y, z, w in turn) in the
// coordinates of the current modelview, each noted on its own.
void noteDrawnShapes(std::span<const float> points, size_t perShape);

// While the overlay draws on some tiles only (the stencil holds the rest
// back), those tiles; null when it draws everywhere.
void setDrawingOnly(const DrawnArea* tiles);
// Whether each of `count` glyph boxes, `advance` apart along x from the
// current modelview's origin, each `width` x `height`, touches those tiles
// (all of them do when drawing everywhere).
std::vector<bool> glyphsOnDrawnTiles(std::size_t count, float advance, float width, float height);
// While set, text and panels are noted but not drawn (a pass that only
// lists the overlay's items); they still move the modelview as drawing would.
void setDrawingNothing(bool nothing);
bool drawingNothing();

// FNV-1a over bytes, continuing from `hash`.
std::uint64_t hashBytes(const void* bytes, size_t size, std::uint64_t hash = 14695981039346656037ull);

}  // namespace korvo::render
