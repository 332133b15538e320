#pragma once
// What an analysis of a game holds, position by position, and the moves
// where the game turned: those that lost their mover at least a tenth of
// the win rate or five points. Values are Black's, whoever is to move, so a
// graph of them reads one way all through the game. GL-free.

#include <cstddef>
#include <optional>
#include <vector>

#include "client/engine/engine_player.h"
#include "go/colour.h"

namespace korvo::app {

// A move turns the game when it loses its mover this much win rate, or
// this many points of the lead.
constexpr double kTurningWinRate = 0.10;
constexpr double kTurningPoints = 5.0;

// One position as the advisor saw it.
struct PositionAnalysis {
  double blackWinRate = 0.5;  // 0 to 1
  double blackLead = 0;       // points; negative when white leads
  // The advisor's move for the side to move, and the line it expects after
  // it (the move first); none when it gave none.
  std::optional<engine::EngineMove> best;
  std::vector<engine::EngineMove> line;
  bool operator==(const PositionAnalysis&) const = default;
};

// positions[k] is the position after k moves; a position not analysed
// (the run was cut short, the file lacks it) holds none.
struct GameAnalysis {
  std::vector<std::optional<PositionAnalysis>> positions;
  // True when no position holds an analysis.
  bool empty() const;
};

// What move k (from 1, the move that led to position k) cost its mover:
// win rate (0 to 1) and points, positive for a loss. None when either
// position around it lacks an analysis.
struct MoveLoss {
  double winRate = 0;
  double points = 0;
};
std::optional<MoveLoss> moveLoss(const GameAnalysis& analysis, size_t k, go::Colour mover);

// The moves k that turned the game, in order; movers[k - 1] is the colour
// of move k.
std::vector<size_t> turningPoints(const GameAnalysis& analysis, const std::vector<go::Colour>& movers);

// The first turning point after `shown`, or the last before it; none when
// there is none that way.
std::optional<size_t> nextTurningPoint(const std::vector<size_t>& points, size_t shown);
std::optional<size_t> previousTurningPoint(const std::vector<size_t>& points, size_t shown);

// A win rate and lead seen from the side to move (as engines give them)
// turned into Black's.
PositionAnalysis blackView(double moverWinRate, double moverLead, go::Colour toMove);

}  // namespace korvo::app
