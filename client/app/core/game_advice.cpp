/*
 * Records the game as a list of moves and replays it into the advisor when the player first asks
 * for a hint or the territory. While the analysis is on, moves and take-backs go to both the list
 * and the advisor, and frame() polls for failure, requests one analysis per position and takes in
 * the newest result. Playing, taking back, starting and ending all pass through newPosition(),
 * which drops what belonged to the position before. Choosing an engine is separate: it only
 * changes the specification that the next start() reads.
 */
#include "client/app/core/game_advice.h"

namespace korvo::app {

namespace {

int otherPlayer(int player) { return player == go::kBlackCode ? go::kWhiteCode : go::kBlackCode; }

}  // namespace

namespace {

// How long an engine may take to say which commands it knows.
constexpr std::chrono::milliseconds kProbeLimit{3000};

}  // namespace

void GameAdvice::setEngine(std::optional<engine::EngineSpec> spec) { m_spec = std::move(spec); }

void GameAdvice::setCandidates(const std::vector<engine::EngineSpec>& engines) {
  m_candidates.clear();
  m_default.reset();
  const std::optional<engine::EngineSpec> korvo = engine::defaultAdvisor(engines);
  for (const engine::EngineSpec& e : engines) {
    engine::EngineSpec at = e;
    at.argv = e.commandFor(e.levels);
    // The size before the push is the index this candidate is about to get.
    if (korvo && e.name == korvo->name) m_default = m_candidates.size();
    m_candidates.push_back(std::move(at));
  }
  m_asked = false;
  // An empty name matches no candidate, so this selects the default, or no engine when the list
  // has none.
  chooseEngineNamed("");
}

void GameAdvice::askCandidates() {
  if (m_asked) return;
  m_asked = true;
  m_probe.start(m_candidates, kProbeLimit);
}

// The pointers lead into m_candidates and hold only until setCandidates() next rebuilds it.
std::vector<const engine::EngineSpec*> GameAdvice::offered() const {
  std::vector<const engine::EngineSpec*> out;
  using Answer = engine::AnalysisProbe::Answer;
  std::vector<Answer> answers = m_probe.answers();
  // Pads with Unknown so that answers[i] stays in range however many answers the probe returned.
  answers.resize(m_candidates.size(), Answer::Unknown);
  for (size_t i = 0; i < m_candidates.size(); ++i) {
    if (answers[i] == Answer::Analyses || (answers[i] == Answer::Unknown && i == m_default))
      out.push_back(&m_candidates[i]);
  }
  return out;
}

void GameAdvice::cycleEngine() {
  const std::vector<const engine::EngineSpec*> engines = offered();
  if (engines.empty()) return;
  // Starting from 0 picks the first engine offered when the chosen one is not among them. With
  // three offered and the last chosen, (2 + 1) % 3 also wraps to the first.
  size_t next = 0;
  for (size_t i = 0; i < engines.size(); ++i)
    if (m_spec && engines[i]->name == m_spec->name) next = (i + 1) % engines.size();
  m_spec = *engines[next];
}

void GameAdvice::chooseEngineNamed(const std::string& name) {
  for (const engine::EngineSpec& e : m_candidates) {
    if (!name.empty() && e.name == name) {
      m_spec = e;
      return;
    }
  }
  if (m_default)
    m_spec = m_candidates[*m_default];
  else
    m_spec.reset();
}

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
  m_hint.clear();
  m_deadTaken = false;
}

void GameAdvice::played(int player, const engine::EngineMove& move) {
  // Recorded even while the analysis is off, since start() needs the whole game to replay.
  m_moves.push_back({player, move});
  m_toMove = otherPlayer(player);
  if (m_on) m_advisor.play(player, move);
  newPosition();
}

void GameAdvice::tookBack() {
  if (m_moves.empty()) return;
  // The turn goes back to whoever made the move, which stays right when one colour placed several
  // stones in a row.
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
  // An advisor already running is kept, so an engine chosen meanwhile takes over only after this
  // one has ended.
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
  // Set after start(), because the newPosition() in there clears the flag.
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

void GameAdvice::showWithoutEngine(gtp::Analysis analysis) {
  m_on = true;
  m_territory = true;
  m_current = std::move(analysis);
}

bool GameAdvice::frame() {
  if (!m_on) return true;
  if (m_advisor.poll() == engine::Advisor::Event::Failed) {
    // With m_on false from here on, later frames return true at the top, so the failure is
    // reported once.
    m_failure = m_advisor.reason();
    m_advisor.join();
    m_on = false;
    m_territory = false;
    newPosition();
    return false;
  }
  // The flag limits this to one request per position, and the settling time counts from that
  // request.
  if (!m_analysing) {
    m_advisor.analyse(m_toMove);
    m_analysing = true;
    m_searchSince = Clock::now();
  }
  gtp::Analysis newest;
  if (m_advisor.takeNewer(m_seen, newest)) m_current = std::move(newest);
  // settled() implies that m_current holds a value. Once stones are found, later results leave
  // them alone; an empty result is tried again next frame.
  if (m_hintAsked && m_hint.empty() && settled()) m_hint = hintStones(*m_current, m_boardSize);
  return true;
}

bool GameAdvice::settled() const { return m_current && Clock::now() - m_searchSince >= kSettleTime; }

std::optional<std::vector<go::Point>> GameAdvice::takeDeadGroups(const wire::ClientBoard& board) {
  // The position is marked as taken only after it has settled, so the caller may ask every frame
  // until then.
  if (m_deadTaken || !settled()) return std::nullopt;
  m_deadTaken = true;
  return groupPoints(board, m_boardSize, deadStones(board, m_boardSize, *m_current));
}

}  // namespace korvo::app
