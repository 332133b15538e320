// The review by the advisor: every position of the game shown analysed in
// turn, the moves where the game turned, stepping to them, and the
// analysis kept in the game's file.

#include <algorithm>

#include "client/app/core/advisor_analyser.h"
#include "client/app/core/analysis_record.h"
#include "client/app/core/game_flow.h"
#include "client/app/core/labels.h"
#include "client/engine/error_line.h"
#include "sgf/file_io.h"
#include "sgf/writer.h"

namespace korvo::app {

namespace {

// Review indices count history slots, with the opened game's start at kFirstMove, so subtracting
// it gives the index k into m_review.positions. Use it only while a review is shown: a smaller
// reviewIndex would wrap to a huge size_t.
size_t shownPosition(const ClientState& s) {
  return static_cast<size_t>(s.reviewIndex) - GameHistory::kFirstMove;
}

}  // namespace

// An empty function means that no analyser can be made; canAnalyse and startAnalysisRun test for
// that. A maker set in m_analyserMaker wins over the chosen advisor.
GameFlow::AnalyserMaker GameFlow::analyserMaker() const {
  if (m_analyserMaker) return m_analyserMaker;
  // The advisor chosen for the games (at its highest level).
  const engine::EngineSpec* chosen = m_advice.engine();
  if (chosen == nullptr) return {};
  // The spec is captured by value, so the maker does not depend on the pointer into m_advice after
  // this returns.
  return [advisor = *chosen](int boardSize, double komi) {
    return std::make_unique<AdvisorAnalyser>(advisor, boardSize, komi);
  };
}

bool GameFlow::canAnalyse() const {
  if (!analyserMaker() || analysing()) return false;
  const Phase p = m_state.phase.phase;
  return (p == Phase::Review && !m_review.positions.empty()) || p == Phase::Counted;
}

void GameFlow::analyseGame() {
  if (!canAnalyse()) return;
  if (m_state.phase.phase == Phase::Counted) {
    // The counted game shows as an opened one, judged again by the server,
    // and the run starts once it is.
    openReview(m_recorder.record(), m_recorder.path());
    // sendNextReviewMove takes and clears this flag once the last move is judged, and leaveReview
    // drops it, so one ask starts at most one run.
    m_analyseWhenLoaded = true;
    return;
  }
  m_state.menuShown = false;
  startAnalysisRun();
}

void GameFlow::startAnalysisRun() {
  const AnalyserMaker maker = analyserMaker();
  if (!maker) return;
  const sgf::GameRecord& record = m_review.record;
  const double komi = record.komi.value_or(go::kKomi);
  std::vector<AnalysisRequest> positions;
  // One request for each position, the start included: 200 judged moves give 201 requests. Each
  // carries all the plays up to its position, so none relies on the one before.
  for (size_t k = 0; k < m_review.positions.size(); ++k)
    positions.push_back(
        {m_state.boardSize, komi, playsUpTo(m_review, k, m_state.boardSize), record.colourAfter(k)});
  m_analysisRun.start(maker(m_state.boardSize, komi), std::move(positions));
  m_review.progress = {m_analysisRun.running(), 0, m_analysisRun.total()};
}

void GameFlow::analysisFrame() {
  const ReviewAnalysis::Outcome outcome = m_analysisRun.step();
  // Copied before the early return below, so the progress moves on in frames where the run is
  // still going.
  m_review.progress.done = m_analysisRun.done();
  if (outcome == ReviewAnalysis::Outcome::Running) return;
  m_review.progress.running = false;
  if (outcome == ReviewAnalysis::Outcome::Failed) {
    // The game stays as it was; the HUD and standard error say why.
    m_hudLine.show(labels::kAdviceFailed, now());
    engine::writeErrorLine("Korvo: " + m_analysisRun.failure());
    return;
  }
  if (outcome != ReviewAnalysis::Outcome::Finished) return;
  m_review.analysis = m_analysisRun.analysis();
  // Must come before keepAnalysis, which writes the turning points into the record together with
  // the analysis.
  m_review.turning = turningPoints(m_review.analysis, moversOf(m_review));
  keepAnalysis();
}

// The record in memory takes the analysis first, so a game without a path still has it. A failed
// write is reported and leaves the analysis on show.
void GameFlow::keepAnalysis() {
  writeAnalysis(m_review.analysis, m_review.turning, m_review.record);
  if (m_review.path.empty()) return;
  const sgf::FileResult before = sgf::readFile(m_review.path);
  // The target depends on what the file holds now; one that cannot be read counts as empty text.
  const std::string path = analysisPath(m_review.path, before.ok ? before.text : "", m_review.record);
  std::string reason;
  if (!sgf::writeFileAtomically(path, sgf::writeGame(m_review.record), reason)) {
    engine::writeErrorLine("Korvo: " + path + ": " + reason);
    noteFileProblem(FileNotice::GameNotKept);
  }
}

void GameFlow::cancelAnalysis() {
  m_analysisRun.cancel();
  m_review.progress = {};
}

void GameFlow::showNextTurningPoint() {
  if (m_state.phase.phase != Phase::Review) return;
  if (const std::optional<size_t> k = nextTurningPoint(m_review.turning, shownPosition(m_state)))
    showReviewAt(*k);
}

void GameFlow::showPreviousTurningPoint() {
  if (m_state.phase.phase != Phase::Review) return;
  if (const std::optional<size_t> k = previousTurningPoint(m_review.turning, shownPosition(m_state)))
    showReviewAt(*k);
}

std::optional<GameFlow::ReviewHint> GameFlow::reviewHint() const {
  if (m_state.phase.phase != Phase::Review || m_review.loading) return std::nullopt;
  const size_t k = shownPosition(m_state);
  // The start has no move leading to it, and binary_search needs the turning points in ascending
  // order.
  if (k == 0 || !std::binary_search(m_review.turning.begin(), m_review.turning.end(), k)) return std::nullopt;
  // The hint belongs to the position before the move that turned the game: with position 42 shown,
  // it is the best move found at position 41, in the colour of the mover of move index 41. A best
  // move that is a pass or resignation has no point to show.
  const std::optional<PositionAnalysis>& before = m_review.analysis.positions[k - 1];
  if (!before || !before->best || before->best->kind != go::kStoneMove) return std::nullopt;
  const go::Colour mover = moveAt(m_review.record, k - 1).colour;
  return ReviewHint{{before->best->x, before->best->y}, mover == go::Colour::Black ? kBlack : kWhite};
}

}  // namespace korvo::app
