// The game flow's side of the advisor: it is told every move and
// take-back as the engines are, the player's asks turn the analysis on, a
// failure becomes the HUD's line, and at the end of the play the groups
// it reckons dead are marked before the player goes on marking.
#include "client/app/core/game_flow.h"
#include "client/app/core/opponent.h"
#include "client/engine/error_line.h"

namespace korvo::app {

void GameFlow::cycleAdvisor() {
  m_advice.cycleEngine();
  showAdvisor();
}

void GameFlow::chooseAdvisorNamed(const std::string& name) {
  m_advice.chooseEngineNamed(name);
  showAdvisor();
}

std::string GameFlow::advisorName() const {
  const engine::EngineSpec* spec = m_advice.engine();
  return spec ? spec->name : std::string();
}

void GameFlow::showAdvisor() {
  const engine::EngineSpec* spec = m_advice.engine();
  m_state.advisorRow =
      spec ? &keptRowLabel(labels::kAdvisorHeading, spec->name) : &labels::kAdvisorNone.current();
}

void GameFlow::askHint() {
  if (!awaitsHumanMove(m_state.phase)) return;
  m_advice.askHint();
}

void GameFlow::toggleTerritory() {
  const Phase phase = m_state.phase.phase;
  if (phase != Phase::Playing && phase != Phase::Marking) return;
  m_advice.toggleTerritory();
}

void GameFlow::adviceFrame() {
  if (!m_advice.frame()) {
    m_hudLine.show(labels::kAdviceFailed, now());
    const engine::EngineSpec* spec = m_advice.engine();
    engine::writeErrorLine("Korvo: " + (spec ? spec->name : std::string("?")) + ": " +
                           m_advice.failure().portuguese);
  }
  if (m_state.phase.phase != Phase::Marking) {
    m_deadToMark.clear();
    return;
  }
  if (!awaitsMark(m_state.phase)) return;
  const wire::ClientBoard& board = m_history.live().board;
  if (m_advice.on()) {
    if (std::optional<std::vector<go::Point>> dead = m_advice.takeDeadGroups(board)) m_deadToMark = *dead;
  }
  // One group a reply; a group the player marked already stays as it is.
  while (!m_deadToMark.empty()) {
    const go::Point p = m_deadToMark.back();
    m_deadToMark.pop_back();
    const uint8_t cell = wire::cellAt(board, p.x, p.y);
    if (cell == kBlackCell || cell == kWhiteCell) {
      requestMark(p.x, p.y);
      return;
    }
  }
}

}  // namespace korvo::app
