#pragma once
// Where a frame drew what moves, in window pixels: a mask of 16 x 16 tiles
// for colour and a short list of rectangles for depth. The next frame puts
// the still picture back on just those pixels before drawing over it.
//
// The maths is plain: points in clip coordinates become a conservative
// pixel rectangle, so what is drawn always lies inside what is noted.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvo::render {

// Pixels [x0, x1) x [y0, y1) from the lower-left corner of the window.
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
};

// The part of `rect` inside a width x height window.
PixelRect clampedTo(const PixelRect& rect, int width, int height);

using ClipPoint = std::array<float, 4>;  // x, y, z, w after projection

// What a shape with these corners (the corners of its convex hull) can
// touch in a width x height viewport: nothing when all lie before the near
// plane; the whole viewport when some lie behind the eye and some do not;
// else the box of their projections, a pixel wider on each side, clamped.
std::optional<PixelRect> touchedPixels(std::span<const ClipPoint> corners, int width, int height);

// One thing the overlay drew: what it was and where, so that a frame can
// tell which parts of the overlay changed since the last one.
struct DrawnItem {
  std::uint64_t signature = 0;  // of what was drawn and of the state it was drawn in
  PixelRect rect;
  bool operator==(const DrawnItem&) const = default;
};

class DrawnArea;
// Notes into `area` the rectangles of the items that differ between two
// frames' lists, item by item in order, or of every item of both when the
// lists differ in length.
void noteChangedItems(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now,
                      DrawnArea& area);

class DrawnArea {
 public:
  static constexpr int kTile = 8;
  // More depth rectangles than this are noted as the one box around them.
  static constexpr size_t kMaxDepthRects = 8;

  // Empty, for a width x height window.
  void reset(int width, int height);
  // Colour changed in `rect`, and depth as well when `depth` is set.
  void note(const PixelRect& rect, bool depth);
  // Everything `other` (of the same size) holds.
  void add(const DrawnArea& other);
  // The tiles `rect` touches that are not drawn yet, which it then marks.
  DrawnArea takeNewTiles(std::span<const PixelRect> rects);

  // Some tile `rect` touches is drawn.
  bool touches(const PixelRect& rect) const;

  int width() const { return m_width; }
  int height() const { return m_height; }
  int columns() const { return m_columns; }
  int rows() const { return m_rows; }
  bool tileDrawn(int column, int row) const { return m_tiles[tileIndex(column, row)]; }
  // The drawn tiles as rectangles, one per run of tiles along a row,
  // clamped to the window.
  std::vector<PixelRect> colourRuns() const;
  // The same pixels in fewer rectangles: runs joined with the run of the
  // same span in the row below. Each tile lies in exactly one.
  std::vector<PixelRect> colourBoxes() const;
  const std::vector<PixelRect>& depthRects() const { return m_depth; }

 private:
  size_t tileIndex(int column, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
  }
  // Calls visit(index) for each tile the part of `rect` in the window
  // touches, until it returns false; false then.
  template <typename Visit>
  bool eachTile(const PixelRect& rect, Visit visit) const {
    const PixelRect r = clampedTo(rect, m_width, m_height);
    if (r.empty()) return true;
    for (int row = r.y0 / kTile; row <= (r.y1 - 1) / kTile; ++row)
      for (int column = r.x0 / kTile; column <= (r.x1 - 1) / kTile; ++column)
        if (!visit(tileIndex(column, row))) return false;
    return true;
  }

  int m_width = 0;
  int m_height = 0;
  int m_columns = 0;
  int m_rows = 0;
  std::vector<bool> m_tiles;
  std::vector<PixelRect> m_depth;
};

}  // namespace korvo::render
