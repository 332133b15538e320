#pragma once
// An engine as the computer player of one game. The engine runs as a
// child process driven from a thread of its own; the window thread queues
// what happens in the game (moves of both sides, take-backs) and asks for
// the engine's move, then polls each frame without waiting. Players are
// numbered as on the wire: 1 white, 2 black (their go colour codes).
// Points are (x, y) from 1 as the client counts them, y from the top row;
// gtp::vertexAt turns them into the engine's rows.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/engine/gtp_session.h"
#include "go/move.h"
#include "go/point.h"

namespace korvo::engine {

// A move: kind is a go::MoveKind; the point counts for a stone only.
struct EngineMove {
  int x = 1;
  int y = 1;
  int kind = go::kStoneMove;
  bool operator==(const EngineMove&) const = default;
};

class EnginePlayer {
 public:
  // How long quit may take before the engine is killed.
  static constexpr std::chrono::milliseconds kQuitLimit{2000};

  enum class Event {
    None,    // nothing new
    Moved,   // the move asked for has come
    Failed,  // the engine failed; reason() says why, and it has ended
  };

  EnginePlayer() = default;
  EnginePlayer(const EnginePlayer&) = delete;
  EnginePlayer& operator=(const EnginePlayer&) = delete;
  // Ends the engine and its thread.
  ~EnginePlayer();

  // Starts `argv` on a new thread and gives it an empty n x n board and
  // `komi`. The engine of the game before is ended first and waited for
  // (an engine that is thinking for a quarter of a second at most). Each
  // command may take up to `limit`.
  void begin(std::string name, std::vector<std::string> argv, int boardSize, double komi,
             std::chrono::milliseconds limit);
  // True from begin() until end() or a failure.
  bool active() const { return m_active; }
  const std::string& name() const { return m_name; }

  // The game's clock, told once after the start: `kgs` to an engine that
  // knows kgs-time_settings, `plain` (time_settings) to others. An engine
  // that refuses either still plays.
  void timeSettings(std::string kgs, std::string plain);
  // Its time before a move, in the form that goes with the settings told
  // (time_left; a refusal is let pass).
  void timeLeft(std::string kgs, std::string plain);
  // A genmove may take up to `limit` (at least the limit of a command):
  // the game's clock, not the engine's silence, decides then.
  void setMoveLimit(std::chrono::milliseconds limit) { m_moveLimit = limit; }

  // A move made in the game that the engine did not choose itself.
  void play(int player, const EngineMove& move);
  // Black's handicap stones on the empty board, told with set_free_handicap
  // where the engine lists it, else with fixed_handicap when they are the
  // fixed points, else as a black play per stone.
  void setHandicap(const std::vector<go::Point>& stones);
  // Takes back the last move.
  void undo();
  // Asks the engine to choose a move for `player`.
  void askMove(int player);
  // Window thread, never waits.
  Event poll();
  // The move that came with Event::Moved.
  const EngineMove& move() const { return m_move; }
  // The reason that came with Event::Failed: what went wrong, in words.
  const Reason& reason() const { return m_reason; }

  // Ends the game without waiting: on its thread the engine is told the
  // moves still queued, then quit, and is waited for; a move it is still
  // thinking about is cut short.
  void end();
  // Ends the game as end() does and waits for the thread; an engine that
  // is not done within kQuitLimit is cut short.
  void join();

 private:
  struct Job {
    Job() = default;
    explicit Job(std::string c, bool ch = false) : command(std::move(c)), chooses(ch) {}
    std::string command;
    bool chooses = false;               // genmove: the reply is the engine's move
    std::vector<go::Point> handicap{};  // stones to set up, told as the engine knows how
    // A clock command: "?" is let pass; with a kgs form, the engine that
    // knows kgs-time_settings is sent that one.
    bool clock = false;
    std::string kgs;
    bool settings = false;  // the settings, which decide the form of the rest
  };
  void enqueue(Job job);
  void finish(bool cutShort);
  void run(std::vector<std::string> argv);
  // Runs one command on the engine's thread; false after a failure.
  bool perform(const Job& job);
  // The commands that tell the engine the handicap stones of `job`.
  std::vector<std::string> handicapCommands(const Job& job);
  // The reply was one to go on from; a failure is let pass when
  // `mayRefuse`. Else the engine has failed, with the reason.
  bool accepted(const GtpReply& reply, const std::string& command, bool mayRefuse,
                std::chrono::milliseconds limit = std::chrono::milliseconds{0});
  void fail(Reason reason);

  std::string m_name;
  int m_boardSize = 19;
  std::chrono::milliseconds m_limit{0};
  std::chrono::milliseconds m_moveLimit{0};
  bool m_kgsTime = false;  // the engine's thread only: it took kgs-time_settings
  bool m_active = false;   // window thread only
  EngineMove m_move;
  Reason m_reason;

  GtpSession m_session;  // the engine's thread only, besides cancel()
  std::thread m_thread;
  std::mutex m_mutex;  // guards what follows
  std::condition_variable m_changed;
  std::deque<Job> m_jobs;
  bool m_ending = false;
  bool m_busy = false;      // a command is being answered
  bool m_choosing = false;  // ... and it is a genmove
  bool m_cutShort = false;  // the engine is not waited for any more
  bool m_finished = false;  // the thread is about to end
  bool m_failed = false;
  Reason m_failure;
  bool m_moved = false;
  EngineMove m_answer;
};

// The engine's name for a move on an n x n board: "C7" for (3, 3) on 9 x 9.
std::string vertexOf(const EngineMove& move, int boardSize);
// Reads a genmove answer: a vertex, pass or resign, any case. False when
// it is none of them or lies off the n x n board.
bool readEngineMove(const std::string& text, int boardSize, EngineMove& out);

}  // namespace korvo::engine
