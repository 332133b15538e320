/*
 * Computes the points of the win-rate graph for one window size, without keeping state. The x
 * positions and the unit come from the review slider, and the rate maps linearly to height.
 */
#include "client/app/core/analysis_graph.h"

#include <algorithm>

namespace korvo::app {

namespace {

constexpr float kGraphBottom = 40;  // layout units; the slider ends at 28

}  // namespace

AnalysisGraph analysisGraph(const GameAnalysis& analysis, const std::vector<size_t>& turning, size_t shown,
                            int width, int height) {
  const size_t count = analysis.positions.size();
  // The slider takes the last position's index; without positions, count - 1 would wrap round.
  const ReviewSlider slider = reviewSlider(width, height, count == 0 ? 0 : count - 1);
  const float u = slider.unit;
  AnalysisGraph g;
  g.area = Rect{slider.bar.left, kGraphBottom * u, slider.bar.right, kGraphTop * u};
  g.evenY = (g.area.bottom + g.area.top) / 2;
  const auto yOf = [&g](double rate) {
    const float r = static_cast<float>(std::clamp(rate, 0.0, 1.0));
    return g.area.bottom + r * (g.area.top - g.area.bottom);
  };
  bool open = false;
  for (size_t k = 0; k < count; ++k) {
    const std::optional<PositionAnalysis>& p = analysis.positions[k];
    if (!p) {
      // A gap ends the run: analyses at positions 0, 1 and 3 give one run of two points and one of
      // a single point.
      open = false;
      continue;
    }
    if (!open) g.runs.emplace_back();
    open = true;
    g.runs.back().push_back({slider.knobX(k), yOf(p->blackWinRate)});
  }
  // A turning move with no analysed position has no point on the curve and is left out.
  for (const size_t k : turning)
    if (k < count && analysis.positions[k])
      g.turning.push_back({slider.knobX(k), yOf(analysis.positions[k]->blackWinRate)});
  g.shownX = slider.knobX(shown);
  return g;
}

}  // namespace korvo::app
