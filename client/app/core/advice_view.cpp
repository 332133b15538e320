/*
 * Turns one analysis into data ready to draw: tint levels, a mask of dead stones, a point for each
 * dead group, hint stones and the lead line. No function keeps state between calls. The per-point
 * arrays share one index, whose row length is the largest board's and not n's. groupPoints() works
 * on the mask deadStones() made, and needs the same board and size, because it walks the groups
 * again.
 */
#include "client/app/core/advice_view.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "client/render/glyph_map.h"

namespace korvo::app {

namespace {

constexpr size_t kBoardCells = wire::kMaxBoardSize * wire::kMaxBoardSize;
constexpr size_t kHintStones = 3;
constexpr float kHintAlphas[kHintStones] = {0.6f, 0.35f, 0.25f};

// Coordinates count from 1: (1, 1) is index 0 and (3, 2) is kMaxBoardSize + 2, whatever the size
// played.
size_t indexOf(int x, int y) {
  return static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1);
}

bool isStone(uint8_t cell) { return cell == wire::kWhiteCell || cell == wire::kBlackCell; }

// The points of the group at (x, y), found with an explicit stack.
std::vector<go::Point> groupAt(const wire::ClientBoard& board, int n, int x, int y,
                               std::array<bool, kBoardCells>& seen) {
  const uint8_t colour = wire::cellAt(board, x, y);
  std::vector<go::Point> group;
  std::vector<go::Point> stack{{x, y}};
  seen[indexOf(x, y)] = true;
  while (!stack.empty()) {
    const go::Point p = stack.back();
    stack.pop_back();
    group.push_back(p);
    for (const go::Point q : {go::Point{p.x + 1, p.y}, go::Point{p.x - 1, p.y}, go::Point{p.x, p.y + 1},
                              go::Point{p.x, p.y - 1}}) {
      // onBoard() has to be asked first: with x or y at 0, indexOf() could wrap round to a huge
      // index.
      if (!go::onBoard(q, n) || seen[indexOf(q.x, q.y)] || wire::cellAt(board, q.x, q.y) != colour) continue;
      // Marked when pushed, not when popped, so a point with two neighbours in the group is listed
      // once. A repeat would weigh double in the average of deadStones().
      seen[indexOf(q.x, q.y)] = true;
      stack.push_back(q);
    }
  }
  return group;
}

}  // namespace

TerritoryLevels territoryLevels(const gtp::Analysis& a, int n) {
  TerritoryLevels out{};
  if (a.ownership.empty()) return out;
  // Each value is rounded to its nearest level: 0.7 * 8 = 5.6 gives 6, and -0.05 * 8 = -0.4 gives
  // 0. Cells beyond n stay 0.
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x)
      out[indexOf(x, y)] = static_cast<int8_t>(std::lround(a.blackOwnership(x, y, n) * kTerritoryLevels));
  return out;
}

PointMask deadStones(const wire::ClientBoard& board, int n, const gtp::Analysis& a) {
  PointMask dead{};
  if (a.ownership.empty()) return dead;
  std::array<bool, kBoardCells> seen{};
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (seen[indexOf(x, y)] || !isStone(wire::cellAt(board, x, y))) continue;
      const std::vector<go::Point> group = groupAt(board, n, x, y, seen);
      // Ownership for the group's own colour.
      const float sign = wire::cellAt(board, x, y) == wire::kBlackCell ? 1.0f : -1.0f;
      float sum = 0;
      for (const go::Point p : group) sum += sign * a.blackOwnership(p.x, p.y, n);
      // Two white stones at black ownership 0.5 and 0.4 sum to -0.9, a mean of -0.45, so they are
      // dead; a mean of -0.3 is passed over. The group holds at least its first stone, so the
      // divisor is not zero.
      if (sum / static_cast<float>(group.size()) > -kDeadOwnership) continue;
      for (const go::Point p : group) dead[indexOf(p.x, p.y)] = true;
    }
  }
  return dead;
}

std::vector<go::Point> groupPoints(const wire::ClientBoard& board, int n, const PointMask& dead) {
  std::vector<go::Point> out;
  std::array<bool, kBoardCells> seen{};
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (seen[indexOf(x, y)] || !dead[indexOf(x, y)] || !isStone(wire::cellAt(board, x, y))) continue;
      // Called only to mark the whole group as seen; its first point in scan order stands for it.
      groupAt(board, n, x, y, seen);
      out.push_back({x, y});
    }
  }
  return out;
}

std::vector<HintStone> hintStones(const gtp::Analysis& a, int n) {
  std::vector<HintStone> out;
  for (const gtp::AnalysisMove& m : a.moves) {
    if (out.size() == kHintStones) break;
    if (m.move.pass) continue;
    // The size is still the one before this push, so it is the stone's rank among the moves that
    // are not passes.
    out.push_back({gtp::pointAt(m.move, n), kHintAlphas[out.size()]});
  }
  return out;
}

OverlayPlace advicePlace(int width, int height) { return {0, 0, overlayScale(width, height)}; }

Label leadLine(const gtp::Analysis& a) {
  Label out;
  const std::optional<double> winrate = a.blackWinrate();
  if (!winrate) return out;
  const std::optional<double> lead = a.blackLead();
  // The lead outranks the win rate: a lead of +0.5 with a rate of 0.48 names Black and shows 48 %.
  // With no lead, a rate of 0.38 names White and shows 62 %.
  const bool blackAhead = lead ? *lead >= 0 : *winrate >= 0.5;
  const Label& side = blackAhead ? labels::kLeadBlack.current() : labels::kLeadWhite.current();
  std::string figures;
  char text[48];
  if (lead) {
    std::snprintf(text, sizeof text, " +%.1f ·", std::fabs(*lead));
    figures = text;
  }
  std::snprintf(text, sizeof text, " %d %%",
                static_cast<int>(std::lround(100 * (blackAhead ? *winrate : 1 - *winrate))));
  figures += text;
  out = side;
  uint8_t codes[kLabelCapacity];
  const int count = render::toGlyphs(figures, codes);
  // The side's name goes in first, and figures that no longer fit the label are cut off.
  for (int i = 0; i < count && out.count < kLabelCapacity; ++i) out.codes[out.count++] = codes[i];
  return out;
}

}  // namespace korvo::app
