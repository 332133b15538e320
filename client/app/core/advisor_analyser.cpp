/*
 * Puts positions to an engine one at a time and turns each answer into Black's figures. The
 * constructor starts the engine, analyse() replays a position and keeps the ticket of its search,
 * and poll() is then called until it returns Done or Failed. After Done the answer is in result(),
 * after Failed the reason is in failure().
 */
#include "client/app/core/advisor_analyser.h"

#include "client/app/core/language.h"
#include "client/app/core/messages.h"

namespace korvo::app {

namespace {

engine::EngineMove engineMove(const gtp::Vertex& v, int boardSize) {
  // A pass still needs coordinates; 1, 1 only fills the fields, and the kind tells what the move
  // is.
  if (v.pass) return {1, 1, go::kPassMove};
  const go::Point p = gtp::pointAt(v, boardSize);
  return {p.x, p.y, go::kStoneMove};
}

}  // namespace

AdvisorAnalyser::AdvisorAnalyser(const engine::EngineSpec& advisor, int boardSize, double komi,
                                 engine::AnalysisBudget budget)
    : m_budget(budget), m_boardSize(boardSize) {
  m_advisor.begin(advisor.name, advisor.argv, boardSize, komi);
}

void AdvisorAnalyser::analyse(const AnalysisRequest& position) {
  m_advisor.clearBoard();
  for (const wire::MoveFields& play : position.plays)
    m_advisor.play(play.player, {play.x, play.y, play.kind});
  m_toMove = position.toMove;
  // Overwrites the ticket of an earlier request, so poll() asks only for the newest search.
  m_ticket = m_advisor.analyseFor(go::codeOf(position.toMove), m_budget);
}

PositionAnalyser::Event AdvisorAnalyser::poll() {
  // Comes before the ticket check, so that an engine failing between two requests is reported too.
  if (m_advisor.poll() == engine::Advisor::Event::Failed) return fail(m_advisor.reason());
  if (m_ticket == 0) return Event::None;
  std::optional<gtp::Analysis> got = m_advisor.result(m_ticket);
  if (!got) return Event::None;
  // Cleared before the answer is converted, so one answer yields one event and later polls give
  // None.
  m_ticket = 0;
  got->toMove = m_toMove;
  std::optional<PositionAnalysis> read = positionAnalysis(*got, m_boardSize);
  if (!read) return fail({"não analisou a posição", "gave no analysis of the position"});
  m_result = std::move(*read);
  return Event::Done;
}

PositionAnalyser::Event AdvisorAnalyser::fail(const engine::Reason& reason) {
  m_advisor.end();
  const std::string& why = language() == Language::English ? reason.english : reason.portuguese;
  m_failure = std::string(messages::kEngine.current()) + m_advisor.name() + ": " + why;
  return Event::Failed;
}

std::optional<PositionAnalysis> positionAnalysis(const gtp::Analysis& analysis, int boardSize) {
  const std::optional<double> rate = analysis.blackWinrate();
  if (!rate || analysis.moves.empty()) return std::nullopt;
  PositionAnalysis p;
  p.blackWinRate = *rate;
  // An engine that gives no lead (lz-analyze) leaves it even.
  p.blackLead = analysis.blackLead().value_or(0);
  const gtp::AnalysisMove& best = analysis.moves.front();
  p.best = engineMove(best.move, boardSize);
  for (const gtp::Vertex& v : best.pv) p.line.push_back(engineMove(v, boardSize));
  // An engine may send a move without a line; the best move then stands as the line, which is thus
  // not empty in any result.
  if (p.line.empty()) p.line.push_back(*p.best);
  return p;
}

}  // namespace korvo::app
