#pragma once
// The game flow: everything the window thread does to drive a game, apart
// from drawing. It owns the ClientState, the GameHistory, both BoardTexts,
// the ScoreReport, the GameClock and the ServerLink, and runs without a
// window: the window calls frameUpdate (which also ticks the clock) and then
// stepStones before drawing the board and the stones; input calls the
// actions below. Time is whole wall-clock seconds from an injectable clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/core/game_advice.h"
#include "client/app/core/game_clock.h"
#include "client/app/core/game_recorder.h"
#include "client/app/core/game_review.h"
#include "client/app/core/game_state.h"
#include "client/app/core/hud_line.h"
#include "client/app/core/move_refusal.h"
#include "client/app/core/review_analysis.h"
#include "client/app/core/server_link.h"
#include "client/app/core/stone_animation.h"
#include "client/engine/engine_list.h"
#include "client/engine/engine_player.h"
#include "wire/board_text.h"
#include "wire/client_protocol.h"

namespace korvo::app {

enum class FrameStatus {
  Running,
  // The network thread has ended: show "Erro de servidor" and exit with 0.
  ServerLost,
  // A GTP engine failed: the game has ended and the title menu shows;
  // show "Erro do motor" with engineFailure().
  EngineFailed,
  // The server answered a new game with an error or with what cannot be
  // read: the title menu shows; show "Erro de servidor" with
  // serverFailure().
  ServerRefused,
};

class GameFlow {
 public:
  using Clock = std::function<int64_t()>;

  // Without a clock the flow reads wall-clock seconds. Games are kept in
  // gamesFolder().
  explicit GameFlow(Clock clock = {});
  ~GameFlow();
  GameFlow(const GameFlow&) = delete;
  GameFlow& operator=(const GameFlow&) = delete;

  ServerLink& link() { return m_link; }
  ClientState& state() { return m_state; }
  const ClientState& state() const { return m_state; }
  // Only the window thread touches the game's data: replies come as values.
  GameHistory& history() { return m_history; }
  const GameHistory& history() const { return m_history; }
  const wire::ScoreReport& score() const { return m_score; }
  const StoneAnimation& animation() const { return m_animation; }
  int64_t now() const { return m_clock(); }

  // Once per frame in the game view, before the board is drawn: handles the
  // reply and sends the next request.
  FrameStatus frameUpdate();
  // Once per frame after the board is drawn: advances the stones of the
  // record shown, ends the turn or advances the replay; returns what to draw.
  const StoneFrame& stepStones();

  // The turn passes to the other colour; a computer is asked for its move.
  void switchTurn();
  // A human's move: a stone (k = 1) at (x, y), or a pass (k = 2). A stone
  // on an occupied point is refused at once, with its HUD line.
  void queueMove(int x, int y, int k);
  // Passes if a human may act now.
  void pass();
  // While a human may move, or groups are marked after two passes: takes
  // back the last move, and the computer's with the human's before it; the
  // colour of the last move taken back moves again.
  void undo();
  // While markReady: toggles the dead marks of the group at (x, y).
  void requestMark(int x, int y);
  // The count button: asks for the score.
  void requestScore();
  // The replay button: replays the finished game from its first move.
  void startReplay();
  // A new game of `mode` starts as soon as the link is idle.
  void startGameFromMenu(int mode);
  // Resets the game variables and the history for `mode` (a GameMode).
  void resetGame(int mode);
  // The menu opened during a game, and closed again: the pause is not timed.
  void pause();
  void resume();
  // Abandons the game; the title menu shows.
  void resign();
  // Shows the game of a file: its board size, its setup, then each move
  // judged by the server; the last position is shown when all are in, or
  // the one before the first move the server refuses.
  // `path` is the file it came from (where an analysis is kept).
  void openReview(sgf::GameRecord record, std::string path = {});
  // The opened game's position `delta` moves on (negative: back), clamped
  // to its first and last positions.
  void stepReview(int delta);
  void showReviewStart();
  void showReviewEnd();
  // Position k of the opened game (clamped to its last).
  void showReviewAt(size_t k);
  const GameReview& review() const { return m_review; }
  // Ends showing the opened game; the title menu shows.
  void leaveReview();
  const GameRecorder& recorder() const { return m_recorder; }
  // The komi of the game being played, in half points: the one chosen, or
  // the continued file's.
  int komiHalfPoints() const { return m_komiHalfPoints; }

  // The review's advisor, in game_flow_analysis.cpp: what makes one for a
  // game of this board size and komi. Unless one is set, the advisor
  // chosen for the games, advice().engine() (none: no analysis is
  // offered).
  using AnalyserMaker = std::function<std::unique_ptr<PositionAnalyser>(int boardSize, double komi)>;
  void setAnalyserMaker(AnalyserMaker maker) { m_analyserMaker = std::move(maker); }
  // The game menu offers the analysis: an opened game or a counted one
  // shows, and none runs.
  bool canAnalyse() const;
  // Runs the advisor over every position of the game shown; a counted game
  // is shown as an opened one first. The analysis is kept in its file.
  void analyseGame();
  bool analysing() const { return m_analysisRun.running(); }
  // Esc: the run ends, and what it found so far is dropped.
  void cancelAnalysis();
  // The next or previous move where the game turned.
  void showNextTurningPoint();
  void showPreviousTurningPoint();
  // At a move where the game turned: the advisor's move in the position
  // before it, with the mover's colour index.
  struct ReviewHint {
    go::Point at;
    int colour = kBlack;
  };
  std::optional<ReviewHint> reviewHint() const;

  // The game's clock, as the HUD shows it.
  const GameClock& clock() const { return m_gameClock; }
  // The line of news the HUD shows under the game (a pass the clock forced).
  const HudLine& hudLine() const { return m_hudLine; }
  // A file that could not be written: its notice shows for kNoticeSeconds,
  // the first time of each kind in a run.
  void noteFileProblem(FileNotice notice);
  static constexpr int64_t kNoticeSeconds = 8;
  // Once a frame, in every view: a game the recorder could not keep shows
  // its notice, and a notice past its time goes.
  void updateNotice();

  // The engines the Options row offers after Korvo, in order.
  void setEngines(std::vector<engine::EngineSpec> engines);
  const std::vector<engine::EngineSpec>& engines() const { return m_engineList; }
  // An engine that plays every computer colour for this run, whatever the
  // Options row says.
  void forceEngine(engine::EngineSpec spec);
  // The Options row: Korvo, then each engine, then Korvo again.
  void cycleOpponent();
  // Chooses the engine of the list called `name` (Korvo's own levels when
  // none is); an engine given on the command line stays chosen.
  void chooseOpponentNamed(const std::string& name);
  // The name of the opponent to keep in the settings: the list engine's,
  // KORVO, or under a command-line engine the one chosen before it.
  std::string opponentName() const;
  // The engine that plays the computer colours of the next game, if any.
  const engine::EngineSpec* chosenEngine() const;
  // What ended the game with FrameStatus::EngineFailed: the engine's name
  // and the reason.
  const std::string& engineFailure() const { return m_engineFailure; }
  // What the server answered instead of a new game (FrameStatus::ServerRefused).
  const std::string& serverFailure() const { return m_serverFailure; }
  // Tells the engines of the game quit and waits for them (bounded); a
  // review by the advisor ends with them.
  void closeEngines();

  // The advisor (game_flow_advice.cpp). On a human's turn: the best moves
  // show once searched; it turns the analysis on.
  void askHint();
  // While the game is played or marked: the territory shows or goes.
  void toggleTerritory();
  // The advisor row of the game screen: the next engine that analyses;
  // one named (the default for an empty name); the name to keep.
  void cycleAdvisor();
  void chooseAdvisorNamed(const std::string& name);
  std::string advisorName() const;
  GameAdvice& advice() { return m_advice; }
  const GameAdvice& advice() const { return m_advice; }

 private:
  size_t formatRequest(wire::RequestKind kind, wire::MessageBuffer& out) const;

  // The one way the phase changes.
  void on(PhaseEvent event);
  bool waits(Phase phase, Waiting waiting) const;
  void send(wire::RequestKind kind);
  void startNewGame();
  // A new game with handicap stones goes on from their position, as a game
  // continued from a file that sets them up.
  void prepareHandicap();
  // The server did not start the game: no game, and the title menu shows.
  FrameStatus refuseNewGame(const wire::RefusedReply& refused);
  // An accepted reply, applied; its animations start here.
  void actOnReply(const wire::Reply& reply);
  void applyMove(const wire::JudgedMove& judged);
  void takeBackOne();
  // The colour to move ran out of time: the other wins, the result shows.
  void loseOnTime(int colour);
  void startRecording();
  // The opened game, between the server's replies (game_flow_review.cpp).
  void beginReviewLoad();
  void sendNextReviewMove();
  void acceptReviewMove(const wire::JudgedMove& judged);
  void refuseReviewMove();
  FrameStatus judgeReviewMoves();
  void showReviewPosition(size_t k);
  void installContinuation();
  void startAnalysisRun();
  AnalyserMaker analyserMaker() const;
  void analysisFrame();
  void keepAnalysis();

  // The engine side of the game, in game_flow_engine.cpp.
  void beginEngines();
  void endEngines();
  void showOpponent();
  // Asks the engine of `colour` for its move; false when Korvo plays it.
  bool askEngine(int colour);
  // Handles the engines' news once per frame.
  FrameStatus engineFrame();
  FrameStatus failEngineGame(int colour, const engine::Reason& reason);
  // The move just applied, told to the engines that did not choose it.
  void tellEngines();
  // A move the engine chose was refused by the server.
  FrameStatus engineMoveRefused();
  // The human's stone at `at` was refused for `why`: the HUD line says why,
  // and no preview shows there on this position.
  void refuseHumanMove(go::Point at, MoveRefusal why);
  // The game ends with its engines and the title menu shows.
  void leaveEngineGame();
  // The advisor's news, once per frame; marks the dead groups it found.
  void adviceFrame();
  void showAdvisor();
  // The player's name in the game's record: a human, Korvo at its level,
  // or the engine at its level.
  std::string recordedPlayer(int colour) const;

  Clock m_clock;
  ClientState m_state;
  GameHistory m_history;
  wire::BoardText m_previous{};
  wire::BoardText m_current{};
  wire::ScoreReport m_score;
  StoneAnimation m_animation;
  GameClock m_gameClock;
  HudLine m_hudLine;
  GameRecorder m_recorder;
  GameReview m_review;
  AnalyserMaker m_analyserMaker;
  ReviewAnalysis m_analysisRun;
  bool m_analyseWhenLoaded = false;  // a counted game shown to be analysed
  // The next game goes on from the opened game's position m_continueAt.
  bool m_continuing = false;
  size_t m_continueAt = 0;
  int m_komiHalfPoints = go::kKomiHalfPoints;
  // A reply was taken and no request sent since: a new game need not wait
  // for a reply that will never come.
  bool m_linkIdle = false;
  std::vector<engine::EngineSpec> m_engineList;
  std::optional<engine::EngineSpec> m_forcedEngine;
  std::string m_namedOpponent = kKorvoName;
  // One engine per computer colour, by Colour.
  engine::EnginePlayer m_engines[2];
  // The ValidateMove outstanding carries the move the engine chose.
  bool m_engineMoveSent = false;
  std::string m_engineFailure;
  GameAdvice m_advice;
  // Groups reckoned dead, marked one reply after another.
  std::vector<go::Point> m_deadToMark;
  std::string m_serverFailure;
  bool m_noticed[3] = {};  // by FileNotice
  wire::MessageBuffer m_requestText{};
  ServerLink m_link;
};

}  // namespace korvo::app
