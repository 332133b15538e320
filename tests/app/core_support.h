#pragma once
// Loopback helpers for the client core tests: a scripted fake server, a
// relay that cuts replies into small segments, the real korvo_server as a
// child process, and a frame driver that runs the game flow as the window
// does. Every wait here is bounded.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/app/core/game_flow.h"
#include "go/point.h"
#include "tests/net/child_process.h"

namespace korvo::app::testing {

using namespace std::chrono_literals;

// A listening TCP socket on 127.0.0.1; port 0 picks a free one.
int listenOnLoopback(uint16_t port, uint16_t& chosen);
// A loopback port nobody listens on (bound once, then released).
uint16_t unusedPort();

// Accepts one client after another on 127.0.0.1 and answers each request
// (the text before its NUL) with what the handler returns; no reply closes
// the connection.
class FakeServer {
 public:
  using Handler = std::function<std::optional<std::string>(const std::string& request)>;
  explicit FakeServer(Handler handler);
  ~FakeServer();
  // Closes each connection after answering this many of its requests.
  void closeAfter(int replies) { m_closeAfter = replies; }
  // Sends `bytes` unasked 50 ms after each reply (before the next request).
  void trailEachReply(std::string bytes) { m_trail = std::move(bytes); }
  uint16_t port() const { return m_port; }
  std::vector<std::string> requests() const;
  // The name of each request received, in order ("servidor_marca", ...).
  std::vector<std::string> requestNames() const;

 private:
  void serve();
  Handler m_handler;
  int m_listener = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_closeAfter{-1};
  std::string m_trail;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_requests;
  std::thread m_thread;
};

// Forwards one client's bytes to `target` unchanged and the server's bytes
// back in pieces of `piece` bytes, pausing between them so that each leaves
// as its own segment.
class SplittingRelay {
 public:
  SplittingRelay(uint16_t target, size_t piece);
  ~SplittingRelay();
  uint16_t port() const { return m_port; }
  // Pieces sent towards the client so far.
  int piecesSent() const { return m_pieces.load(); }

 private:
  void relay();
  uint16_t m_target;
  size_t m_piece;
  int m_listener = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_pieces{0};
  std::thread m_thread;
};

// A game the fake server keeps by the rules a test needs: stones go on
// empty points, a stone left without an empty neighbour next to the mover's
// new stone is captured (single stones only), marks toggle single stones,
// and the computer plays from a scripted list and then passes.
using go::Point;
class FakeRules {
 public:
  // Computer moves, in order; when they run out the computer passes.
  std::deque<Point> computerMoves;
  // Empty points whose stones it refuses, as the rules refuse a suicide.
  std::vector<Point> refusedPoints;
  bool refuseInit = false;
  // When set, what a new game is answered with.
  std::optional<std::string> initReply;
  // While set, an AskMove reply waits (at most 10 s) until it is cleared.
  void holdComputer(bool hold);
  std::optional<std::string> answer(const std::string& request);
  FakeServer::Handler handler() {
    return [this](const std::string& r) { return answer(r); };
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_hold = false;
  int m_size = 19;
};

// The real server as a child process, on 127.0.0.1:60001.
class ServerProcess {
 public:
  // Path of korvo_server, or empty when it has not been built.
  static std::string binary();
  ServerProcess();
  // Ends the child (SIGTERM, then SIGKILL after 2 s) and reaps it.
  ~ServerProcess();
  // True once this child listens (waits at most 10 s); false when it could
  // not, for instance because another process holds the port.
  bool ready() const { return m_ready; }
  // The child's console so far.
  std::string console() const { return m_child ? m_child->output() : std::string(); }

 private:
  std::unique_ptr<test::ChildProcess> m_child;
  bool m_ready = false;
};

// A game flow connected to 127.0.0.1:`port`, with a clock the test sets.
struct Client {
  explicit Client(uint16_t port);
  int64_t clock = 1000;
  GameFlow flow;
};

// One frame as the window runs it in the game view.
FrameStatus runFrame(GameFlow& flow);
// Runs frames until `done` holds; false when the server was lost, when
// `maxFrames` ran, or after `limit` of wall time.
bool runUntil(GameFlow& flow, const std::function<bool()>& done, int maxFrames = 100000,
              std::chrono::milliseconds limit = 20s);
// Runs frames until a human may move and no stone animates.
bool runUntilHumanTurn(GameFlow& flow);
// Chooses a game of `mode` on an n x n board and runs until the server has
// accepted it.
bool startGame(GameFlow& flow, int mode, int n);

// The live record's board as rows, row 1 first, for comparison: "+" empty,
// "X" and "O" stones, "x" and "o" marked dead, "." dame, as the server's
// board drawings.
std::string liveRows(const GameFlow& flow);

}  // namespace korvo::app::testing
