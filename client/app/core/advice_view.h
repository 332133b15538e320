#pragma once
// What the board and the HUD show of an analysis, GL-free: the groups the
// advisor reckons dead, each point's owner as a tint level, the best moves
// as hint stones, and the line saying who leads.

#include <array>
#include <cstdint>
#include <vector>

#include "client/app/core/labels.h"
#include "client/app/core/overlay_place.h"
#include "go/point.h"
#include "gtp/analysis.h"
#include "wire/board_text.h"

namespace korvo::app {

// A group counts as dead when the other colour owns its points by at
// least this much on average.
constexpr float kDeadOwnership = 0.4f;
// Ownership drawn in steps of 1 / kTerritoryLevels.
constexpr int kTerritoryLevels = 8;

// Per point of the board, row by row as wire::cellAt: the owner's level
// from -kTerritoryLevels (white, certain) to +kTerritoryLevels (black).
using TerritoryLevels = std::array<int8_t, wire::kMaxBoardSize * wire::kMaxBoardSize>;
TerritoryLevels territoryLevels(const gtp::Analysis& a, int n);

// Per point, true on each stone of a group reckoned dead; stones are the
// plain codes of `board` (1 white, 2 black), other codes are not stones.
using PointMask = std::array<bool, wire::kMaxBoardSize * wire::kMaxBoardSize>;
PointMask deadStones(const wire::ClientBoard& board, int n, const gtp::Analysis& a);
// One point of each group of `dead`, in scan order (rows from the top).
std::vector<go::Point> groupPoints(const wire::ClientBoard& board, int n, const PointMask& dead);

// The best moves on the board (not passes), best first, at most three.
struct HintStone {
  go::Point at;
  float alpha = 0;  // the best one strongest
};
std::vector<HintStone> hintStones(const gtp::Analysis& a, int n);

// The advisor's part of the HUD, in layout units from the window's lower
// left corner (overlay_place.h): the hint button, and over it the line
// saying who leads, broken into short lines that keep clear of the board.
struct AdviceHudPlaces {
  static constexpr float kButtonX = 8;
  static constexpr float kButtonY = 100;
  static constexpr float kLineX = 4;
  static constexpr float kLineTop = 220;
  static constexpr float kLineScale = 0.45f;
  static constexpr float kLineStep = 16;
  static constexpr size_t kLineCells = 7;
};
// Its pixels: origin and units.
OverlayPlace advicePlace(int width, int height);

// "Pretas +3.5 · 62 %" for the side ahead (by the lead, or by the win rate
// without one), in the client's language; empty without moves.
Label leadLine(const gtp::Analysis& a);

}  // namespace korvo::app
