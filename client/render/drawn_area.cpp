/*
 * Turns projected corners into pixel rectangles and collects them in two records: a mask of 8 x 8
 * pixel tiles for colour and at most eight rectangles for depth. Rounding goes outward, so a
 * record may cover more than was drawn. reset() must set the size before anything is noted, since
 * in an area without size a rectangle clamps to nothing. The mask is read back as runs along rows,
 * which are then stacked into taller boxes.
 */
#include "client/render/drawn_area.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace korvo::render {

namespace {

// A point this close to the eye plane is taken as behind it.
constexpr float kEyePlane = 1e-6f;

// Clamping as a float first keeps the cast in range, as casting a huge or infinite value to int is
// undefined.
int floorToInt(float v, int low, int high) {
  return static_cast<int>(std::clamp(std::floor(v), static_cast<float>(low), static_cast<float>(high)));
}

PixelRect boxOf(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

PixelRect clampedTo(const PixelRect& rect, int width, int height) {
  return {std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, width), std::min(rect.y1, height)};
}

std::optional<PixelRect> touchedPixels(std::span<const ClipPoint> corners, int width, int height) {
  if (corners.empty() || width <= 0 || height <= 0) return std::nullopt;
  const PixelRect whole{0, 0, width, height};
  bool allBeforeNear = true;
  bool anyBehind = false;
  for (const ClipPoint& p : corners) {
    // The negated tests make a NaN count as not before the near plane and as behind the eye, the
    // answers that keep the shape.
    if (!(p[2] < -p[3])) allBeforeNear = false;
    if (!(p[3] > kEyePlane)) anyBehind = true;
  }
  // Tested before anyBehind: under a perspective projection a shape wholly behind the eye ends
  // here too, instead of claiming the whole viewport.
  if (allBeforeNear) return std::nullopt;
  // A hull through the eye plane projects to no bounded box.
  if (anyBehind) return whole;
  // With width 800, clip x from 0 to 0.125 at w = 1 gives 400 to 450, noted as [399, 452): the
  // right edge gets 2 because it is exclusive.
  float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (const ClipPoint& p : corners) {
    const float x = (p[0] / p[3] + 1) * 0.5f * static_cast<float>(width);
    const float y = (p[1] / p[3] + 1) * 0.5f * static_cast<float>(height);
    if (!std::isfinite(x) || !std::isfinite(y)) return whole;
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  // A pixel of margin on each side covers rounding in the rasteriser.
  const PixelRect r{floorToInt(left - 1, 0, width), floorToInt(bottom - 1, 0, height),
                    floorToInt(right + 2, 0, width), floorToInt(top + 2, 0, height)};
  if (r.empty()) return std::nullopt;
  return r;
}

void DrawnArea::reset(int width, int height) {
  m_width = std::max(width, 0);
  m_height = std::max(height, 0);
  // Rounded up so that a partly covered edge tile counts: a width of 20 makes 3 columns.
  m_columns = (m_width + kTile - 1) / kTile;
  m_rows = (m_height + kTile - 1) / kTile;
  m_tiles.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), false);
  m_depth.clear();
}

void DrawnArea::note(const PixelRect& rect, bool depth) {
  const PixelRect r = clampedTo(rect, m_width, m_height);
  if (r.empty()) return;
  eachTile(r, [this](size_t i) {
    m_tiles[i] = true;
    return true;
  });
  if (!depth) return;
  if (m_depth.size() < kMaxDepthRects) {
    m_depth.push_back(r);
    return;
  }
  // The ninth rectangle folds the list into one box, and later ones are appended to that.
  PixelRect box = r;
  for (const PixelRect& d : m_depth) box = boxOf(box, d);
  m_depth.assign(1, box);
}

void DrawnArea::add(const DrawnArea& other) {
  if (other.m_columns != m_columns || other.m_rows != m_rows) return;
  for (size_t i = 0; i < m_tiles.size(); ++i)
    if (other.m_tiles[i]) m_tiles[i] = true;
  // Through note(), so the cap on depth rectangles holds for the sum too.
  for (const PixelRect& r : other.m_depth) note(r, true);
}

bool DrawnArea::touches(const PixelRect& rect) const {
  // The visit returns false at the first drawn tile, so a stopped walk means a hit; an empty
  // rectangle gives false.
  return !eachTile(rect, [this](size_t i) { return !m_tiles[i]; });
}

DrawnArea DrawnArea::takeNewTiles(std::span<const PixelRect> rects) {
  DrawnArea fresh;
  fresh.reset(m_width, m_height);
  for (const PixelRect& rect : rects) {
    eachTile(rect, [&](size_t i) {
      // A tile under two of the rectangles is handed out once.
      if (!m_tiles[i]) {
        m_tiles[i] = true;
        fresh.m_tiles[i] = true;
      }
      return true;
    });
  }
  return fresh;
}

void noteChangedItems(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now,
                      DrawnArea& area) {
  if (before.size() != now.size()) {
    for (const std::vector<DrawnItem>* items : {&before, &now})
      for (const DrawnItem& item : *items) area.note(item.rect, false);
    return;
  }
  for (size_t i = 0; i < now.size(); ++i) {
    if (before[i] == now[i]) continue;
    area.note(before[i].rect, false);
    area.note(now[i].rect, false);
  }
}

std::vector<PixelRect> DrawnArea::colourBoxes() const {
  std::vector<PixelRect> boxes;
  // Boxes that reach the top of the row below the current one, by span.
  std::map<std::pair<int, int>, size_t> open, reaching;
  int row = -1;
  for (const PixelRect& run : colourRuns()) {
    if (run.y0 != row) {
      open = std::move(reaching);
      reaching.clear();
      row = run.y0;
    }
    const auto span = std::pair{run.x0, run.x1};
    const auto below = open.find(span);
    // Rows without runs are passed over, so an open box may end too low: with tiles drawn in rows
    // 0 and 2 it ends at 8 and the run starts at 16, which begins a new box.
    if (below != open.end() && boxes[below->second].y1 == run.y0) {
      boxes[below->second].y1 = run.y1;
      reaching[span] = below->second;
    } else {
      reaching[span] = boxes.size();
      boxes.push_back(run);
    }
  }
  return boxes;
}

std::vector<PixelRect> DrawnArea::colourRuns() const {
  std::vector<PixelRect> runs;
  for (int row = 0; row < m_rows; ++row) {
    int column = 0;
    while (column < m_columns) {
      if (!tileDrawn(column, row)) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < m_columns && tileDrawn(column, row)) ++column;
      runs.push_back({first * kTile, row * kTile, std::min(column * kTile, m_width),
                      std::min((row + 1) * kTile, m_height)});
    }
  }
  return runs;
}

}  // namespace korvo::render
