#include "client/app/core/game_advice.h"

namespace korvo::app {

namespace {

int otherPlayer(int player) { return player == go::kBlackCode ? go::kWhiteCode : go::kBlackCode; }

}  // namespace

void GameAdvice::setEngine(std::optional<engine::EngineSpec> spec) { m_spec = std::move(spec); }

void GameAdvice::newGame(int boardSize, double komi) {
  endGame();
  m_boardSize = boardSize;
  m_komi = komi;
  m_moves.clear();
  m_toMove = go::kBlackCode;
  newPosition();
}

void GameAdvice::newPosition() {
  m_analysing = false;
  m_current.reset();
  m_hintAsked = false;
  m_deadTaken = false;
}

void GameAdvice::played(int player, const engine::EngineMove& move) {
  m_moves.push_back({player, move});
  m_toMove = otherPlayer(player);
  if (m_on) m_advisor.play(player, move);
  newPosition();
}

void GameAdvice::tookBack() {
  if (m_moves.empty()) return;
  m_toMove = m_moves.back().player;
  m_moves.pop_back();
  if (m_on) m_advisor.undo();
  newPosition();
}

void GameAdvice::endGame() {
  m_advisor.end();
  m_on = false;
  m_territory = false;
  newPosition();
}

void GameAdvice::join() {
  endGame();
  m_advisor.join();
}

bool GameAdvice::start() {
  if (m_on) return true;
  if (!m_spec) return false;
  m_advisor.begin(m_spec->name, m_spec->argv, m_boardSize, m_komi);
  for (const Told& t : m_moves) m_advisor.play(t.player, t.move);
  m_on = true;
  m_failure = {};
  newPosition();
  return true;
}

bool GameAdvice::askHint() {
  if (!start()) return false;
  m_hintAsked = true;
  return true;
}

void GameAdvice::toggleTerritory() {
  if (territoryShown()) {
    m_territory = false;
    return;
  }
  m_territory = start();
}

bool GameAdvice::frame() {
  if (!m_on) return true;
  if (m_advisor.poll() == engine::Advisor::Event::Failed) {
    m_failure = m_advisor.reason();
    m_advisor.join();
    m_on = false;
    m_territory = false;
    newPosition();
    return false;
  }
  if (!m_analysing) {
    m_advisor.analyse(m_toMove);
    m_analysing = true;
    m_searchSince = Clock::now();
  }
  gtp::Analysis newest;
  if (m_advisor.takeNewer(m_seen, newest)) m_current = std::move(newest);
  return true;
}

bool GameAdvice::settled() const { return m_current && Clock::now() - m_searchSince >= kSettleTime; }

std::vector<HintStone> GameAdvice::hint() const {
  if (!m_hintAsked || !settled()) return {};
  return hintStones(*m_current, m_boardSize);
}

std::optional<std::vector<go::Point>> GameAdvice::takeDeadGroups(const wire::ClientBoard& board) {
  if (m_deadTaken || !settled()) return std::nullopt;
  m_deadTaken = true;
  return groupPoints(board, m_boardSize, deadStones(board, m_boardSize, *m_current));
}

}  // namespace korvo::app
