// The game flow of a game opened from a file: each of its moves judged by
// the server in turn, the positions stepped through, and a game continued
// from the position shown.

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <variant>

#include "client/app/core/analysis_record.h"
#include "client/app/core/clock_record.h"
#include "client/app/core/game_flow.h"
#include "client/app/core/messages.h"
#include "go/handicap.h"

namespace korvo::app {

using wire::RequestKind;

void GameFlow::openReview(sgf::GameRecord record, std::string path) {
  ClientState& s = m_state;
  startGameFromMenu(kNoMode);
  m_review = GameReview{};
  m_review.record = std::move(record);
  m_review.path = std::move(path);
  m_review.loading = true;
  m_continuing = false;
  showFileBoardSize(s, m_review.record.size);
  // Nobody moves while the game is looked at.
  s.isHuman[kBlack] = s.isHuman[kWhite] = false;
}

void GameFlow::beginReviewLoad() {
  m_review.positions.assign(1, startPosition(m_review.record));
  m_history.live().board = m_review.positions[0].board;
  wire::writeBoardText(m_review.positions[0].board, m_state.boardSize, m_current);
  m_previous = m_current;
  sendNextReviewMove();
}

void GameFlow::sendNextReviewMove() {
  ClientState& s = m_state;
  const size_t done = m_review.positions.size() - 1;
  if (done >= m_review.record.moveCount() || !m_review.refusedMove.empty()) {
    fillReviewHistory(m_review.positions, m_history);
    m_review.loading = false;
    readReviewAnalysis(m_review);
    on(PhaseEvent::ReviewLoaded);
    showReviewPosition(done);
    if (std::exchange(m_analyseWhenLoaded, false)) startAnalysisRun();
    return;
  }
  s.move = moveFieldsOf(moveAt(m_review.record, done));
  // The mover's prisoners go with the request, as in play.
  BoardState& live = m_history.live();
  live.whiteCaptured = m_review.positions.back().whiteCaptured;
  live.blackCaptured = m_review.positions.back().blackCaptured;
  send(RequestKind::ValidateMove);
}

void GameFlow::acceptReviewMove(const wire::JudgedMove& judged) {
  m_previous = m_current;
  m_current = judged.text;
  m_review.positions.push_back(positionAfter(m_review.positions.back(), judged, m_state.move));
  ReviewPosition& made = m_review.positions.back();
  // Stones set up after the move: the server judges the next move from the
  // position so made, which no move can repeat (no ko across it).
  if (applySetupAfter(m_review.record, m_review.positions.size() - 1, made.board)) {
    wire::writeBoardText(made.board, m_state.boardSize, m_current);
    m_previous = m_current;
  }
  m_history.live().board = made.board;
  sendNextReviewMove();
}

void GameFlow::refuseReviewMove() {
  // The game opens with the moves before the refused one.
  m_review.refusedMove = refusedMoveLine(m_review.record, m_review.positions.size() - 1);
  sendNextReviewMove();
}

FrameStatus GameFlow::judgeReviewMoves() {
  // The moves go to the server as fast as it answers, for a few
  // milliseconds of each frame, so a long game opens in moments.
  constexpr auto kBudget = std::chrono::milliseconds(8);
  const auto end = std::chrono::steady_clock::now() + kBudget;
  while (m_review.loading) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    const std::optional<wire::Reply> reply = m_link.waitReply(left);
    if (!reply) break;
    m_linkIdle = true;
    if (const auto* judged = std::get_if<wire::JudgedMove>(&*reply))
      acceptReviewMove(*judged);
    else
      refuseReviewMove();
  }
  return FrameStatus::Running;
}

void GameFlow::showReviewPosition(size_t k) {
  m_state.reviewIndex = static_cast<int>(GameHistory::kFirstMove + k);
  m_state.currentColour = colourToMove(m_review, k);
}

void GameFlow::stepReview(int delta) {
  if (m_state.phase.phase != Phase::Review || m_review.positions.empty()) return;
  const long last = static_cast<long>(m_review.positions.size()) - 1;
  const long shown = m_state.reviewIndex - static_cast<long>(GameHistory::kFirstMove);
  showReviewPosition(static_cast<size_t>(std::clamp(shown + delta, 0L, last)));
}

void GameFlow::showReviewAt(size_t k) {
  if (m_state.phase.phase == Phase::Review && !m_review.positions.empty())
    showReviewPosition(std::min(k, m_review.positions.size() - 1));
}

void GameFlow::showReviewStart() {
  if (m_state.phase.phase == Phase::Review && !m_review.positions.empty()) showReviewPosition(0);
}

void GameFlow::showReviewEnd() {
  if (m_state.phase.phase == Phase::Review && !m_review.positions.empty())
    showReviewPosition(m_review.positions.size() - 1);
}

void GameFlow::leaveReview() {
  ClientState& s = m_state;
  m_analysisRun.cancel();
  m_analyseWhenLoaded = false;
  m_review = GameReview{};
  restoreChosenBoardSize(s);
  on(PhaseEvent::GameLeft);
  s.menuShown = true;
  s.menuScreen = kMainScreen;
  m_history.reset();
}

void GameFlow::installContinuation() {
  const std::vector<ReviewPosition>& positions = m_review.positions;
  const size_t k = std::min(m_continueAt, positions.size() - 1);
  fillPlayHistory(positions, k, m_history);
  wire::writeBoardText(positions[k].board, m_state.boardSize, m_current);
  wire::writeBoardText(positions[k == 0 ? 0 : k - 1].board, m_state.boardSize, m_previous);
  // The first turn switch gives the move to the colour whose turn it is.
  m_state.currentColour = otherColour(colourToMove(m_review, k));
  // Each colour has the time its last move in the file left it.
  if (m_gameClock.control().losesOnTime()) {
    for (const int colour : {kBlack, kWhite})
      m_gameClock.set(colour,
                      timeLeftInRecord(m_review.record, k, go::colourAtIndex(static_cast<size_t>(colour)),
                                       m_gameClock.control()));
  }
  std::vector<wire::MoveFields> plays = playsUpTo(m_review, k, m_state.boardSize);
  // Handicap stones, black alone before the first move, are told as the
  // engine knows how: they are the plays before the k moves.
  std::vector<go::Point> handicap;
  if (m_review.record.handicap >= go::kMinHandicap && !setsUpDuringPlay(m_review.record)) {
    const auto setupEnd = plays.end() - static_cast<std::ptrdiff_t>(k);
    if (std::all_of(plays.begin(), setupEnd,
                    [](const wire::MoveFields& m) { return m.player == go::kBlackCode; })) {
      for (auto m = plays.begin(); m != setupEnd; ++m) handicap.push_back({m->x, m->y});
      plays.erase(plays.begin(), setupEnd);
    }
  }
  for (engine::EnginePlayer& e : m_engines) {
    if (!e.active()) continue;
    e.setHandicap(handicap);
    for (const wire::MoveFields& m : plays) e.play(m.player, {m.x, m.y, m.kind});
  }
  // The advisor takes the handicap stones as black's plays.
  for (const go::Point& p : handicap) m_advice.played(go::kBlackCode, {p.x, p.y, kStoneMove});
  for (const wire::MoveFields& m : plays) m_advice.played(m.player, {m.x, m.y, m.kind});
  m_advice.setToMove(playerNumber(colourToMove(m_review, k)));
}

}  // namespace korvo::app
