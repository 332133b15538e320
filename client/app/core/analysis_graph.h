#pragma once
// The win-rate graph of an analysed game along the bottom of the review
// HUD, above the move slider: Black's win rate by position, dark below the
// curve and light above it, the even line, the moves that turned the game
// and the position shown. Its x for a position is the slider's knob for
// it, so the two line up. Pixels from the window's lower left. GL-free.

#include <cstddef>
#include <vector>

#include "client/app/core/game_analysis.h"
#include "client/app/core/overlay_place.h"
#include "client/app/core/review_hud_layout.h"

namespace korvo::app {

struct GraphPoint {
  float x = 0;
  float y = 0;
  bool operator==(const GraphPoint&) const = default;
};

struct AnalysisGraph {
  Rect area;        // the curve's room: 0 % at its bottom, 100 % at its top
  float evenY = 0;  // 50 %
  // The curve, one run for each stretch of analysed positions.
  std::vector<std::vector<GraphPoint>> runs;
  std::vector<GraphPoint> turning;  // on the curve, at the turning moves
  float shownX = 0;                 // the position shown
};

AnalysisGraph analysisGraph(const GameAnalysis& analysis, const std::vector<size_t>& turning, size_t shown,
                            int width, int height);

}  // namespace korvo::app
