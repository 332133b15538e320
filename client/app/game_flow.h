#pragma once
// The game flow: everything the window thread does to drive a game, apart
// from drawing. It owns the ClientState, the GameHistory, both BoardTexts,
// the ScoreReport and the ServerLink, and runs without a window: the window
// calls frameUpdate before drawing the board, stepStones while drawing the
// stones, checkTimeLimit while drawing the HUD and passIfTimeExpired after
// the frame; input calls the actions below. Time is whole wall-clock
// seconds from an injectable clock.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>

#include "client/app/game_state.h"
#include "client/app/server_link.h"
#include "client/app/stone_animation.h"
#include "wire/board_text.h"
#include "wire/client_protocol.h"

namespace korvo::app {

enum class FrameStatus {
  Running,
  // The network thread has ended: show "Erro de servidor" and exit with 0.
  ServerLost,
};

class GameFlow : private LinkPeer {
 public:
  using Clock = std::function<int64_t()>;

  // Without a clock the flow reads wall-clock seconds.
  explicit GameFlow(Clock clock = {});
  ~GameFlow() override;
  GameFlow(const GameFlow&) = delete;
  GameFlow& operator=(const GameFlow&) = delete;

  ServerLink& link() { return m_link; }
  ClientState& state() { return m_state; }
  const ClientState& state() const { return m_state; }
  // The history, BoardTexts and ScoreReport are guarded by mutex() while a
  // request is outstanding; the window thread reads them freely otherwise.
  GameHistory& history() { return m_history; }
  const GameHistory& history() const { return m_history; }
  const wire::BoardText& previousText() const { return m_previous; }
  const wire::BoardText& currentText() const { return m_current; }
  const wire::ScoreReport& score() const { return m_score; }
  std::recursive_mutex& mutex() { return m_link.mutex(); }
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
  // A human's move: a stone (k = 1) at (x, y), or a pass (k = 2).
  void queueMove(int x, int y, int k);
  // Passes if a human may act now.
  void pass();
  // Takes back the last move (both human) or the last two (one computer).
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
  // While the HUD is drawn: flags a human turn that ran out of time.
  void checkTimeLimit();
  // After the frame: a flagged time-out becomes a pass.
  void passIfTimeExpired();

 private:
  size_t formatRequest(wire::RequestKind kind, wire::MessageBuffer& out) override;
  bool parseReply(wire::RequestKind kind, std::string_view reply) override;

  void send(wire::RequestKind kind);
  void startNewGame();
  void actOnReply(wire::RequestKind kind);
  void applyMove();
  void takeBackOne();

  Clock m_clock;
  ClientState m_state;
  GameHistory m_history;
  wire::BoardText m_previous{};
  wire::BoardText m_current{};
  wire::ScoreReport m_score;
  StoneAnimation m_animation;
  // A reply was taken and no request sent since: a new game need not wait
  // for a reply that will never come.
  bool m_linkIdle = false;
  // Last member: its thread stops before the data it touches goes away.
  ServerLink m_link;
};

}  // namespace korvo::app
