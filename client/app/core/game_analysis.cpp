/*
 * Works out from Black's values what each move cost its mover and which moves cost enough to count
 * as turning points. blackView() brings an engine's values to Black's side, moveLoss() compares
 * the positions on either side of a move, and turningPoints() collects the move numbers in
 * ascending order. The next and previous lookups are binary searches that depend on that order.
 */
#include "client/app/core/game_analysis.h"

#include <algorithm>

namespace korvo::app {

bool GameAnalysis::empty() const {
  return std::none_of(positions.begin(), positions.end(), [](const auto& p) { return p.has_value(); });
}

std::optional<MoveLoss> moveLoss(const GameAnalysis& analysis, size_t k, go::Colour mover) {
  // Position 0 has no move leading to it, and a move past the analysed positions yields none, so
  // there may be more movers than positions.
  if (k == 0 || k >= analysis.positions.size()) return std::nullopt;
  const std::optional<PositionAnalysis>& before = analysis.positions[k - 1];
  const std::optional<PositionAnalysis>& after = analysis.positions[k];
  if (!before || !after) return std::nullopt;
  // Black's values fall when black loses; white loses when they rise.
  const double sign = mover == go::Colour::Black ? 1 : -1;
  // If White's move lifts Black's win rate from 0.40 to 0.55, the loss is -1 * (0.40 - 0.55) =
  // 0.15. A move that gains comes out negative.
  return MoveLoss{sign * (before->blackWinRate - after->blackWinRate),
                  sign * (before->blackLead - after->blackLead)};
}

std::vector<size_t> turningPoints(const GameAnalysis& analysis, const std::vector<go::Colour>& movers) {
  std::vector<size_t> out;
  for (size_t k = 1; k <= movers.size(); ++k) {
    const std::optional<MoveLoss> loss = moveLoss(analysis, k, movers[k - 1]);
    // A hair below the threshold still counts: the values come rounded.
    constexpr double kSlack = 1e-9;
    // Either measure is enough. The slack matters because 0.60 - 0.50 in doubles falls just short
    // of 0.10.
    if (loss && (loss->winRate >= kTurningWinRate - kSlack || loss->points >= kTurningPoints - kSlack))
      out.push_back(k);
  }
  return out;
}

std::optional<size_t> nextTurningPoint(const std::vector<size_t>& points, size_t shown) {
  // Strictly after `shown`: with points 12 and 40, showing 12 leads to 40.
  const auto it = std::upper_bound(points.begin(), points.end(), shown);
  if (it == points.end()) return std::nullopt;
  return *it;
}

std::optional<size_t> previousTurningPoint(const std::vector<size_t>& points, size_t shown) {
  // Finds the first point not before `shown`, so the one ahead of it is strictly earlier: from 40
  // back to 12, and from 12 to none.
  const auto it = std::lower_bound(points.begin(), points.end(), shown);
  if (it == points.begin()) return std::nullopt;
  return *(it - 1);
}

PositionAnalysis blackView(double moverWinRate, double moverLead, go::Colour toMove) {
  PositionAnalysis p;
  const bool black = toMove == go::Colour::Black;
  // With White to move at 0.7 and 3 points ahead, Black gets 0.3 and -3.
  p.blackWinRate = black ? moverWinRate : 1 - moverWinRate;
  p.blackLead = black ? moverLead : -moverLead;
  return p;
}

}  // namespace korvo::app
