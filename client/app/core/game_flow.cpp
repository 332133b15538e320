#include "client/app/core/game_flow.h"

#include "client/app/core/board_marks.h"
#include "client/app/core/clock_record.h"
#include "client/app/core/labels.h"
#include "client/app/core/messages.h"
#include "client/app/core/platform_files.h"
#include "go/handicap.h"
#include "go/komi.h"

#include <cassert>
#include <ctime>
#include <optional>
#include <utility>
#include <variant>

namespace korvo::app {

using wire::RequestKind;

namespace {

constexpr int kFirstMoveIndex = static_cast<int>(GameHistory::kFirstMove);

int64_t wallClockSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

TimeControl timeControlOf(const ClientState& s) { return timeControlOf(s.clock, s.timeLimit); }

// Calls the one of `Fs` that takes the alternative held.
template <typename... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};

}  // namespace

GameFlow::GameFlow(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(wallClockSeconds)), m_recorder(gamesFolder()) {}

GameFlow::~GameFlow() { m_link.stopNetworkThread(); }

void GameFlow::on(PhaseEvent event) { m_state.phase = afterEvent(m_state.phase, event); }

bool GameFlow::waits(Phase phase, Waiting waiting) const {
  return m_state.phase == GamePhase{phase, waiting};
}

void GameFlow::send(RequestKind kind) {
  m_linkIdle = false;
  const size_t length = formatRequest(kind, m_requestText);
  m_link.sendRequest(kind, std::string_view(m_requestText.data(), length), m_state.boardSize);
}

FrameStatus GameFlow::frameUpdate() {
  ClientState& s = m_state;
  if (m_link.threadEnded()) {
    // No game is set up any more: the frame under the box says so.
    if (settingUp(s.phase)) on(PhaseEvent::GameLeft);
    return FrameStatus::ServerLost;
  }
  const bool losesOnTime = m_gameClock.control().losesOnTime();
  if (awaitsHumanMove(s.phase) && m_gameClock.runOut(now())) {
    if (losesOnTime) {
      loseOnTime(s.currentColour);
      return FrameStatus::Running;
    }
    // Under the limit per move a human passes, and the HUD says why.
    pass();
    m_hudLine.show(labels::kTimeUp, now());
  }
  if (waits(Phase::Starting, Waiting::Link) && m_linkIdle) {
    startNewGame();
    return FrameStatus::Running;
  }
  if (waits(Phase::Playing, Waiting::Queued)) {
    on(PhaseEvent::MoveSent);
    send(RequestKind::ValidateMove);
    return FrameStatus::Running;
  }
  if (const FrameStatus engine = engineFrame(); engine != FrameStatus::Running) return engine;
  // An engine's move that has come is taken before its time is looked at.
  if (losesOnTime && waits(Phase::Playing, Waiting::Engine) && m_gameClock.runOut(now())) {
    loseOnTime(s.currentColour);
    return FrameStatus::Running;
  }
  if (analysing()) analysisFrame();
  adviceFrame();
  const std::optional<wire::Reply> reply = m_link.pollReply();
  if (!reply) return FrameStatus::Running;
  m_linkIdle = true;
  if (waits(Phase::Starting, Waiting::Link)) {
    startNewGame();  // the reply just taken belongs to the old game
    return FrameStatus::Running;
  }
  const RequestKind kind = m_link.pendingKind();
  if (!std::holds_alternative<wire::RefusedReply>(*reply)) {
    actOnReply(*reply);
    if (m_review.loading) return judgeReviewMoves();
  } else if (waits(Phase::Starting, Waiting::Server)) {
    return refuseNewGame(std::get<wire::RefusedReply>(*reply));
  } else if (kind == RequestKind::ValidateMove && m_engineMoveSent) {
    return engineMoveRefused();
  } else if (kind == RequestKind::ValidateMove && m_review.loading) {
    refuseReviewMove();
  } else if (kind == RequestKind::ValidateMove && s.isHuman[s.currentColour]) {
    // A refused move changes nothing: the human chooses again, told why.
    const go::Point at{s.move.x, s.move.y};
    refuseHumanMove(at,
                    refusalOf(std::get<wire::RefusedReply>(*reply).received, at, shownKoPoint(s, m_history)));
    on(PhaseEvent::HumanToMove);
  }
  return FrameStatus::Running;
}

void GameFlow::actOnReply(const wire::Reply& reply) {
  ClientState& s = m_state;
  std::visit(Overloaded{
                 [](const wire::RefusedReply&) {},
                 [&](const wire::GameStarted&) {
                   wire::writeEmptyBoardText(s.boardSize, m_previous);
                   wire::writeEmptyBoardText(s.boardSize, m_current);
                   m_history.reset();
                   if (m_review.loading) {
                     on(PhaseEvent::ReviewStarted);
                     beginReviewLoad();
                     return;
                   }
                   if (m_continuing) installContinuation();
                   // The first turn switch gives the move to the other
                   // colour and starts its clock.
                   on(PhaseEvent::GameStarted);
                   startRecording();
                 },
                 [&](const wire::ChosenMove& chosen) {
                   // The player stays the one asked.
                   s.move.x = chosen.x;
                   s.move.y = chosen.y;
                   s.move.kind = chosen.kind;
                   send(RequestKind::ValidateMove);
                 },
                 [&](const wire::JudgedMove& judged) {
                   if (m_review.loading)
                     acceptReviewMove(judged);
                   else
                     applyMove(judged);
                 },
                 [&](const wire::MarkedBoard& marked) {
                   m_history.live().board = marked.board;
                   m_current = marked.text;
                   on(PhaseEvent::MarkShown);
                 },
                 [&](const wire::CountedGame& counted) {
                   m_history.live().board = counted.board;
                   m_current = counted.text;
                   m_score = wire::withKomi(counted.score, m_komiHalfPoints);
                   on(PhaseEvent::ScoreShown);
                   // The engines wait through the marking, for an undo
                   // there; the count ends their part.
                   endEngines();
                   m_recorder.count(m_score, m_history.live().board);
                 },
             },
             reply);
}

void GameFlow::startNewGame() {
  resetGame(m_state.gameMode);
  if (m_continuing) {
    // A file's komi stays with its game; one off the half points or out of
    // range, or none, gives the usual komi.
    const std::optional<int> komi =
        m_review.record.komi ? go::komiOfPoints(*m_review.record.komi) : std::nullopt;
    m_komiHalfPoints = komi && go::komiInRange(*komi) ? *komi : go::kKomiHalfPoints;
    // ... and so does its clock.
    if (const std::optional<TimeControl> kept = clockOfRecord(m_review.record)) m_gameClock.reset(*kept);
  } else if (!m_review.loading) {
    m_komiHalfPoints = m_state.komiHalfPoints;
    if (m_state.handicap >= go::kMinHandicap) prepareHandicap();
  }
  on(PhaseEvent::InitSent);
  beginEngines();
  m_advice.newGame(m_state.boardSize, go::komiPoints(m_komiHalfPoints));
  send(RequestKind::InitGame);
}

void GameFlow::prepareHandicap() {
  const ClientState& s = m_state;
  const std::optional<std::vector<go::Point>> stones = go::fixedHandicap(s.boardSize, s.handicap);
  if (!stones) return;
  sgf::GameRecord start;
  start.size = s.boardSize;
  start.handicap = s.handicap;
  start.komi = go::komiPoints(m_komiHalfPoints);
  start.rootSetup().black = *stones;
  m_review = GameReview{};
  m_review.record = std::move(start);
  m_review.positions.assign(1, startPosition(m_review.record));
  m_continuing = true;
  m_continueAt = 0;
}

void GameFlow::updateNotice() {
  if (m_recorder.takeNewProblem()) noteFileProblem(FileNotice::GameNotKept);
  if (m_state.notice != FileNotice::None && now() >= m_state.noticeUntil) m_state.notice = FileNotice::None;
}

void GameFlow::noteFileProblem(FileNotice notice) {
  bool& noticed = m_noticed[static_cast<size_t>(notice)];
  if (notice == FileNotice::None || noticed) return;
  noticed = true;
  m_state.notice = notice;
  m_state.noticeUntil = now() + kNoticeSeconds;
}

FrameStatus GameFlow::refuseNewGame(const wire::RefusedReply& refused) {
  m_serverFailure = std::string(messages::kNewGameRefused.current()) + "«" + refused.received + "»";
  m_continuing = false;
  if (m_review.loading)
    leaveReview();
  else
    leaveEngineGame();
  return FrameStatus::ServerRefused;
}

void GameFlow::applyMove(const wire::JudgedMove& judged) {
  ClientState& s = m_state;
  m_previous = m_current;
  m_current = judged.text;
  BoardState& live = m_history.live();
  live.board = boardAfterJudgedMove(judged, s.move, s.boardSize);
  BoardState next = live;  // keeps the falling stone and the fading captures
  // The record after the move holds its prisoners from the start, while the
  // captured stones still fade; the move's own record keeps those before.
  countCaptures(next, judged, s.move);
  live.moveX = s.move.x;
  live.moveY = s.move.y;
  live.moveKind = s.move.kind;
  live.movePlayer = s.move.player;
  live.animationBoard = live.board;
  live.board = settledBoard(live.board);
  s.refused.newPosition();
  if (s.move.kind == kPassMove && m_history[m_history.size() - 2].moveKind == kPassMove) {
    on(PhaseEvent::PlayEnded);
  } else {
    next.moveNumber = live.moveNumber + 1;
    m_history.append(next);
    on(PhaseEvent::MoveApplied);
  }
  // The mover's clock stops; the next colour's starts when the stones
  // have settled.
  m_gameClock.moveMade(now());
  tellEngines();
  m_recorder.addMove(s.move.player, s.move.x, s.move.y, s.move.kind,
                     m_gameClock.reading(colourOfPlayer(s.move.player), now()));
}

const StoneFrame& GameFlow::stepStones() {
  ClientState& s = m_state;
  if (s.phase.phase == Phase::Replay && s.replayIndex >= static_cast<int>(m_history.size())) {
    on(PhaseEvent::ReplayEnded);
    s.replayIndex = kFirstMoveIndex;
    m_animation.clearReplayLanded();
  }
  if (reviewing(s.phase)) {
    // An opened game stands still at the position shown.
    BoardState& shown = m_review.loading ? m_history.live() : m_history[static_cast<size_t>(s.reviewIndex)];
    return m_animation.step(shown.board, s.boardSize, false);
  }
  const bool replay = s.phase.phase == Phase::Replay;
  BoardState& record = replay ? m_history[static_cast<size_t>(s.replayIndex)] : m_history.live();
  const StoneFrame& frame =
      m_animation.step(replay ? record.animationBoard : record.board, s.boardSize, !replay);
  const bool playing = waits(Phase::Playing, Waiting::Stones);
  if (frame.animating == 0) {
    if (replay) {
      ++s.replayIndex;
      m_animation.resetFall();
      m_animation.clearReplayLanded();
    } else if (playing) {
      m_animation.resetFall();
      switchTurn();
    }
  } else if (replay || playing) {
    m_animation.advance();
  }
  return frame;
}

void GameFlow::switchTurn() {
  ClientState& s = m_state;
  s.currentColour = otherColour(s.currentColour);
  m_gameClock.startTurn(s.currentColour, now());
  if (s.isHuman[s.currentColour]) {
    on(PhaseEvent::HumanToMove);
  } else {
    s.move.player = playerNumber(s.currentColour);
    if (askEngine(s.currentColour)) {
      on(PhaseEvent::EngineToMove);
    } else {
      on(PhaseEvent::ServerToMove);
      send(RequestKind::AskMove);
    }
  }
}

void GameFlow::queueMove(int x, int y, int k) {
  ClientState& s = m_state;
  if (!awaitsHumanMove(s.phase)) return;
  if (k != kPassMove && wire::cellAt(m_history.live().board, x, y) != kEmptyCell) {
    // An occupied point sends nothing; the human still moves.
    refuseHumanMove({x, y}, MoveRefusal::Occupied);
    return;
  }
  // The line of news goes with the move chosen, and the hint.
  m_hudLine.clear();
  m_advice.dropHint();
  on(PhaseEvent::MoveQueued);
  s.move.player = playerNumber(s.currentColour);
  if (k != kPassMove) {
    s.move.x = x;
    s.move.y = y;
  }
  s.move.kind = k;
}

void GameFlow::refuseHumanMove(go::Point at, MoveRefusal why) {
  m_state.refused.refuse(at);
  if (const Text* line = refusalLine(why)) m_hudLine.show(*line, now());
}

void GameFlow::pass() {
  m_state.pressingPoint = false;
  if (!awaitsHumanMove(m_state.phase)) return;
  queueMove(m_state.move.x, m_state.move.y, kPassMove);
}

void GameFlow::takeBackOne() {
  assert(m_history.size() > GameHistory::kEmptySize);
  // The counts that go with the board of the record that becomes the last:
  // its own were taken before its move's captures were removed on screen.
  const BoardState& after = m_history[m_history.size() - 2];
  const int32_t whiteCaptured = after.whiteCaptured;
  const int32_t blackCaptured = after.blackCaptured;
  m_history.dropLast(2);
  m_state.refused.newPosition();
  BoardState live = m_history.live();
  wire::writeBoardText(live.board, m_state.boardSize, m_current);
  wire::writeBoardText(m_history[m_history.size() - 2].board, m_state.boardSize, m_previous);
  live.moveNumber += 1;
  live.whiteCaptured = whiteCaptured;
  live.blackCaptured = blackCaptured;
  m_history.append(live);
  for (engine::EnginePlayer& e : m_engines) e.undo();  // a no-op without an engine
  m_advice.tookBack();
  m_recorder.takeBack();
}

void GameFlow::undo() {
  ClientState& s = m_state;
  int mover = otherColour(s.currentColour);  // the colour of the move taken back
  if (awaitsMark(s.phase)) {
    // The second pass is the live record: give it a successor to drop with
    // it, as a move in play has; its marked board goes too.
    m_history.append(m_history.live());
    mover = s.currentColour;
    on(PhaseEvent::PlayResumed);
  } else if (!awaitsHumanMove(s.phase) || m_history.size() <= GameHistory::kEmptySize) {
    return;  // nothing to take back, or a move is on its way
  }
  takeBackOne();
  int toMove = mover;
  if (!s.isHuman[mover] && m_history.size() > GameHistory::kEmptySize) {
    // The computer's move and the human's before it both go.
    takeBackOne();
    toMove = otherColour(mover);
  }
  // Back at the start a computer may be the one to move again.
  s.currentColour = otherColour(toMove);
  switchTurn();
}

void GameFlow::requestMark(int x, int y) {
  ClientState& s = m_state;
  assert(x >= 1 && y >= 1 && x <= s.boardSize && y <= s.boardSize);
  if (wire::cellAt(m_history.live().board, x, y) == 0) return;
  s.move.x = x;
  s.move.y = y;
  on(PhaseEvent::MarkAsked);
  send(RequestKind::MarkGroup);
}

void GameFlow::requestScore() {
  on(PhaseEvent::MarkAsked);
  send(RequestKind::AskScore);
}

void GameFlow::startReplay() {
  m_state.replayIndex = kFirstMoveIndex;
  m_animation.clearReplayLanded();
  on(PhaseEvent::ReplayStarted);
}

void GameFlow::startGameFromMenu(int mode) {
  ClientState& s = m_state;
  m_analysisRun.cancel();
  m_analyseWhenLoaded = false;
  if (s.phase.phase == Phase::Review) {
    m_continuing = true;
    m_continueAt = static_cast<size_t>(s.reviewIndex) - GameHistory::kFirstMove;
  } else {
    // A game chosen while the file's moves are still judged replaces it.
    if (m_review.loading) m_review = GameReview{};
    restoreChosenBoardSize(s);
  }
  s.gameMode = mode;
  s.replayIndex = kFirstMoveIndex;
  m_animation.clearReplayLanded();
  on(PhaseEvent::GameChosen);
  s.menuShown = false;
}

void GameFlow::resetGame(int mode) {
  ClientState& s = m_state;
  s.replayIndex = kFirstMoveIndex;
  // A new game may start while the last stones still move.
  m_animation.reset();
  m_gameClock.reset(timeControlOf(s));
  s.timeLoser = -1;
  m_hudLine.clear();
  s.pressingPoint = false;
  s.currentColour = kWhite;
  s.refused.newPosition();
  m_history.reset();
  struct Players {
    bool blackHuman, whiteHuman;
  };
  // By mode, from kComputerHumanMode to kComputersMode.
  constexpr Players byMode[] = {{false, true}, {true, false}, {true, true}, {false, false}};
  if (mode < kComputerHumanMode || mode > kComputersMode) return;
  const Players& p = byMode[mode - kComputerHumanMode];
  s.isHuman[kBlack] = p.blackHuman;
  s.isHuman[kWhite] = p.whiteHuman;
}

void GameFlow::pause() {
  m_gameClock.pause(now());
  m_state.analysisOffered = canAnalyse();
  m_state.menuShown = true;
}

void GameFlow::resume() {
  m_gameClock.resume(now());
  m_state.menuShown = false;
}

void GameFlow::resign() {
  endEngines();
  const ClientState& s = m_state;
  if (showsGame(s.phase) && !scoreCame(s.phase)) {
    // The one human resigns; with two or none, the colour to move.
    const bool oneHuman = s.isHuman[kBlack] != s.isHuman[kWhite];
    m_recorder.resign(oneHuman ? (s.isHuman[kBlack] ? kBlack : kWhite) : s.currentColour);
  }
  m_state.menuScreen = kMainScreen;
  on(PhaseEvent::GameLeft);
}

void GameFlow::loseOnTime(int colour) {
  endEngines();
  m_state.timeLoser = colour;
  on(PhaseEvent::TimeRanOut);
  m_recorder.loseOnTime(colour);
}

void GameFlow::startRecording() {
  const ClientState& s = m_state;
  sgf::GameRecord game;
  if (m_continuing) {
    // The opened game's record up to the position it goes on from.
    game = m_review.record;
    game.keepMoves(m_continueAt);
    m_continuing = false;
  }
  game.size = s.boardSize;
  game.komi = go::komiPoints(m_komiHalfPoints);
  game.blackPlayer = recordedPlayer(kBlack);
  game.whitePlayer = recordedPlayer(kWhite);
  m_recorder.start(std::move(game), now(), m_gameClock.control());
}

size_t GameFlow::formatRequest(RequestKind kind, wire::MessageBuffer& out) const {
  const ClientState& s = m_state;
  switch (kind) {
    case RequestKind::InitGame:
      return wire::formatInitGame(s.computerLevel[kBlack], s.computerLevel[kWhite], s.boardSize, out);
    case RequestKind::AskMove: return wire::formatAskMove(m_previous, m_current, s.move.player, out);
    case RequestKind::ValidateMove: {
      // The mover's prisoners: the opposing stones already removed on screen.
      const BoardState& live = m_history.live();
      const int captures = s.move.player == go::kBlackCode ? live.whiteCaptured : live.blackCaptured;
      return wire::formatValidateMove(m_previous, m_current, s.move, captures, out);
    }
    case RequestKind::MarkGroup: return wire::formatMarkGroup(m_current, s.move.x, s.move.y, out);
    case RequestKind::AskScore: return wire::formatAskScore(m_current, out);
  }
  out[0] = '\0';
  return 0;
}

}  // namespace korvo::app
