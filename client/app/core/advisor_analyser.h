#pragma once
// The review's analyser over the advisor (client/engine/advisor.h): one
// engine process for the whole run, told each position afresh (an empty
// board, then its plays) and searched within a budget for the side to
// move. Its figures become Black's; its best move and line come with them.

#include <cstdint>
#include <string>

#include "client/app/core/review_analysis.h"
#include "client/engine/advisor.h"
#include "client/engine/engine_list.h"

namespace korvo::app {

class AdvisorAnalyser : public PositionAnalyser {
 public:
  // A second of search a position: a 9 x 9 game is reviewed in about a
  // minute.
  static constexpr engine::AnalysisBudget kBudget{std::chrono::milliseconds(1000), 0};

  AdvisorAnalyser(const engine::EngineSpec& advisor, int boardSize, double komi,
                  engine::AnalysisBudget budget = kBudget);
  // The engine is told to go; its thread is waited for (bounded).
  ~AdvisorAnalyser() override = default;

  void analyse(const AnalysisRequest& position) override;
  Event poll() override;
  const PositionAnalysis& result() const override { return m_result; }
  const std::string& failure() const override { return m_failure; }

 private:
  Event fail(const engine::Reason& reason);

  engine::Advisor m_advisor;
  engine::AnalysisBudget m_budget;
  int m_boardSize;
  uint64_t m_ticket = 0;  // the analysis asked for, 0 when none
  go::Colour m_toMove = go::Colour::Black;
  PositionAnalysis m_result;
  std::string m_failure;
};

// The analysis of a position as the advisor gave it, for Black; none when
// it holds no move.
std::optional<PositionAnalysis> positionAnalysis(const gtp::Analysis& analysis, int boardSize);

}  // namespace korvo::app
