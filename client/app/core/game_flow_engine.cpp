// The game flow's side of a GTP engine as the computer player: choosing
// it, starting one per computer colour with the game, telling it every
// move it did not choose and every take-back, asking for its moves, and
// ending the game when it fails.
#include <algorithm>
#include <chrono>

#include "client/app/core/clock_commands.h"
#include "client/app/core/game_flow.h"
#include "client/app/core/messages.h"
#include "go/komi.h"

namespace korvo::app {

namespace {

engine::EngineMove engineMoveOf(const wire::MoveFields& move) { return {move.x, move.y, move.kind}; }

// An engine silent this long (or the time per move, when shorter) has
// failed: a player is not kept waiting for the whole 10-minute default.
constexpr std::chrono::seconds kLongestEngineSilence{60};
constexpr std::chrono::hours kLongestEngineThought{24};

}  // namespace

void GameFlow::setEngines(std::vector<engine::EngineSpec> engines) {
  m_engineList = std::move(engines);
  m_advice.setCandidates(m_engineList);
  showAdvisor();
  if (m_state.opponent > static_cast<int>(m_engineList.size())) m_state.opponent = kKorvoOpponent;
  showOpponent();
}

void GameFlow::forceEngine(engine::EngineSpec spec) {
  m_forcedEngine = std::move(spec);
  m_state.opponent = kCommandLineOpponent;
  showOpponent();
}

void GameFlow::cycleOpponent() {
  if (m_forcedEngine) return;
  m_state.opponent = (m_state.opponent + 1) % (static_cast<int>(m_engineList.size()) + 1);
  showOpponent();
}

void GameFlow::chooseOpponentNamed(const std::string& name) {
  m_namedOpponent = name;
  if (m_forcedEngine) return;
  m_state.opponent = kKorvoOpponent;
  for (size_t i = 0; i < m_engineList.size(); ++i) {
    if (m_engineList[i].name == name) {
      m_state.opponent = static_cast<int>(i) + 1;
      break;
    }
  }
  showOpponent();
}

std::string GameFlow::opponentName() const {
  if (m_forcedEngine) return m_namedOpponent;
  const engine::EngineSpec* chosen = chosenEngine();
  return chosen ? chosen->name : kKorvoName;
}

const engine::EngineSpec* GameFlow::chosenEngine() const {
  if (m_forcedEngine) return &*m_forcedEngine;
  const int n = m_state.opponent;
  if (n <= kKorvoOpponent || n > static_cast<int>(m_engineList.size())) return nullptr;
  return &m_engineList[static_cast<size_t>(n - 1)];
}

void GameFlow::showOpponent() {
  ClientState& s = m_state;
  const engine::EngineSpec* chosen = chosenEngine();
  s.opponentRow = &opponentRowLabel(chosen ? chosen->name : kKorvoName);
  // The levels chosen stay as they were; an engine with fewer takes its
  // highest (EngineSpec::commandFor and the level screen clamp them).
  s.opponentLevels = chosen ? std::min(chosen->levels, engine::kMaxEngineLevels) : kKorvoLevels;
}

void GameFlow::beginEngines() {
  const ClientState& s = m_state;
  m_engineMoveSent = false;
  m_engineFailure.clear();
  const engine::EngineSpec* chosen = chosenEngine();
  for (int colour : {kBlack, kWhite}) {
    if (chosen == nullptr || s.isHuman[colour]) {
      m_engines[colour].end();
      continue;
    }
    const TimeControl& clock = m_gameClock.control();
    const bool perMove = clock.kind == ClockKind::PerMove;
    m_engines[colour].begin(chosen->name, chosen->commandFor(s.engineLevel[colour]), s.boardSize,
                            go::komiPoints(m_komiHalfPoints),
                            perMove ? std::min(kLongestEngineSilence, std::chrono::seconds(s.timeLimit))
                                    : std::chrono::milliseconds(kLongestEngineSilence));
    const ClockCommands told = clockCommands(clock);
    m_engines[colour].timeSettings(told.kgs, told.plain);
    // Under a clock that loses on time the clock, not the silence, ends
    // an engine's long thought.
    if (clock.losesOnTime()) m_engines[colour].setMoveLimit(kLongestEngineThought);
  }
}

void GameFlow::endEngines() {
  for (engine::EnginePlayer& e : m_engines) e.end();
  m_advice.endGame();
}

void GameFlow::closeEngines() {
  for (engine::EnginePlayer& e : m_engines) e.join();
  m_analysisRun.cancel();  // the review's advisor too
  m_advice.join();
}

bool GameFlow::askEngine(int colour) {
  if (!m_engines[colour].active()) return false;
  const char* colourName = colour == kBlack ? "black" : "white";
  const ClockCommands left =
      timeLeftCommands(m_gameClock.control(), colourName, m_gameClock.reading(colour, now()));
  m_engines[colour].timeLeft(left.kgs, left.plain);
  m_engines[colour].askMove(playerNumber(colour));
  return true;
}

FrameStatus GameFlow::engineFrame() {
  ClientState& s = m_state;
  for (int colour : {kBlack, kWhite}) {
    engine::EnginePlayer& e = m_engines[colour];
    const engine::EnginePlayer::Event event = e.poll();
    if (event == engine::EnginePlayer::Event::Failed) return failEngineGame(colour, e.reason());
    if (event != engine::EnginePlayer::Event::Moved) continue;
    if (e.move().kind == go::kResignMove) {
      // As a human's resignation: the other side wins and the title shows.
      if (!scoreCame(s.phase)) m_recorder.resign(colour);
      leaveEngineGame();
      return FrameStatus::Running;
    }
    if (e.move().kind == go::kStoneMove) {
      s.move.x = e.move().x;
      s.move.y = e.move().y;
    }
    s.move.kind = e.move().kind;
    s.move.player = playerNumber(colour);
    m_engineMoveSent = true;
    on(PhaseEvent::MoveSent);
    send(wire::RequestKind::ValidateMove);
  }
  return FrameStatus::Running;
}

FrameStatus GameFlow::failEngineGame(int colour, const engine::Reason& reason) {
  const std::string& why = language() == Language::English ? reason.english : reason.portuguese;
  m_engineFailure = std::string(messages::kEngine.current()) + m_engines[colour].name() + ": " + why;
  m_engineMoveSent = false;
  // The record so far stays as it is, without a result.
  leaveEngineGame();
  return FrameStatus::EngineFailed;
}

void GameFlow::leaveEngineGame() {
  endEngines();
  m_state.menuScreen = kMainScreen;
  on(PhaseEvent::GameLeft);
  m_state.menuShown = true;
}

std::string GameFlow::recordedPlayer(int colour) const {
  const ClientState& s = m_state;
  const engine::EngineSpec* chosen = chosenEngine();
  if (s.isHuman[colour] || chosen == nullptr) return playerName(s.isHuman[colour], s.computerLevel[colour]);
  if (chosen->levels == 0) return chosen->name;
  return levelledName(chosen->name, s.engineLevel[colour]);
}

FrameStatus GameFlow::engineMoveRefused() {
  const wire::MoveFields& move = m_state.move;
  return failEngineGame(colourOfPlayer(move.player),
                        engine::Reason{"jogada recusada pelas regras: ", "move refused by the rules: "} +
                            engine::Reason::same(engine::vertexOf(engineMoveOf(move), m_state.boardSize)));
}

void GameFlow::tellEngines() {
  const wire::MoveFields& move = m_state.move;
  const int mover = colourOfPlayer(move.player);
  for (int colour : {kBlack, kWhite}) {
    // The engine that chose the move has played it already.
    if (m_engines[colour].active() && !(colour == mover && m_engineMoveSent))
      m_engines[colour].play(move.player, engineMoveOf(move));
  }
  m_advice.played(move.player, engineMoveOf(move));
  m_engineMoveSent = false;
}

}  // namespace korvo::app
