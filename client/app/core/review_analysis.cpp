/*
 * Feeds a game's positions to the analyser one at a time and gathers the results. start() asks for
 * the first position, and each step() polls once, stores a finished result and asks for the next.
 * Owning an analyser is what marks a run as active, so each way of ending a run releases it.
 */
#include "client/app/core/review_analysis.h"

#include <utility>

namespace korvo::app {

void ReviewAnalysis::start(std::unique_ptr<PositionAnalyser> analyser,
                           std::vector<AnalysisRequest> positions) {
  m_positions = std::move(positions);
  m_analysis = GameAnalysis{};
  m_analysis.positions.resize(m_positions.size());
  m_done = 0;
  m_failure.clear();
  m_analyser = m_positions.empty() ? nullptr : std::move(analyser);
  if (m_analyser) m_analyser->analyse(m_positions.front());
}

ReviewAnalysis::Outcome ReviewAnalysis::step() {
  if (!m_analyser) return Outcome::Idle;
  switch (m_analyser->poll()) {
    case PositionAnalyser::Event::None: return Outcome::Running;
    case PositionAnalyser::Event::Failed:
      // The text is copied before the reset because failure() returns a reference into the
      // analyser.
      m_failure = m_analyser->failure();
      m_analyser.reset();
      return Outcome::Failed;
    case PositionAnalyser::Event::Done: break;
  }
  m_analysis.positions[m_done] = m_analyser->result();
  // m_done is both the count of finished positions and the index of the one in work. With three
  // positions, the third result goes to index 2 and the count reaches 3, which ends the run.
  if (++m_done < m_positions.size()) {
    m_analyser->analyse(m_positions[m_done]);
    return Outcome::Running;
  }
  m_analyser.reset();
  return Outcome::Finished;
}

void ReviewAnalysis::cancel() {
  m_analyser.reset();
  m_analysis = GameAnalysis{};
  m_done = 0;
}

}  // namespace korvo::app
