#pragma once
// The advisor: one analysing engine for the game, apart from the engines
// that play. It is told the game as they are (board size, komi, every
// move, take-back and setup stone), never asked for a move, and searches
// on its own thread with kata-analyze (or lz-analyze when it lists only
// that). The window thread queues what happens and reads the newest
// analysis without waiting; a frame never waits for the engine. Players
// are numbered as on the wire (1 white, 2 black); points are the client's
// (x, y), y from the top row.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/engine/analysis_session.h"
#include "client/engine/engine_player.h"
#include "gtp/analysis.h"

namespace korvo::engine {

// How much search an analysis asked for is given: it ends when either
// runs out (visits 0: time alone).
struct AnalysisBudget {
  std::chrono::milliseconds time{1000};
  int visits = 0;
};

class Advisor {
 public:
  // How long the engine may stay silent, unless begin() is told otherwise.
  static constexpr std::chrono::milliseconds kCommandLimit{10000};
  // How long quit may take before the engine is killed.
  static constexpr std::chrono::milliseconds kQuitLimit{2000};

  enum class Event {
    None,
    Failed,  // the engine failed and has ended; reason() says why
  };

  Advisor() = default;
  Advisor(const Advisor&) = delete;
  Advisor& operator=(const Advisor&) = delete;
  ~Advisor();

  // Starts `argv` on a new thread with an empty n x n board and `komi`; an
  // advisor still running is ended first. A command, the first line of an
  // analysis or the gap between two of its lines may take up to `limit`.
  void begin(std::string name, std::vector<std::string> argv, int boardSize, double komi,
             std::chrono::milliseconds limit = kCommandLimit);
  // True from begin() until end() or a failure.
  bool active() const { return m_active; }
  const std::string& name() const { return m_name; }
  int boardSize() const { return m_boardSize; }

  // The game as the engines that play are told it.
  void play(int player, const EngineMove& move);
  void undo();
  // An empty board again (the moves told after it build the position).
  void clearBoard();

  // Analyses the position as told, for `player` to move, until the next
  // change of the position or stopAnalysis(). Asking again for the same
  // position and player goes on with the search that runs.
  void analyse(int player);
  void stopAnalysis();
  // The newest analysis of the position as told now, when one newer than
  // `seen` has come (seen is updated); the window thread's copy stays
  // until then. Never waits for the engine's thread beyond a copy.
  bool takeNewer(uint64_t& seen, gtp::Analysis& out);

  // Analyses the position as told now for `player` within `budget`; the
  // result comes later under the returned ticket (see result()). A live
  // analysis is stopped for it.
  uint64_t analyseFor(int player, AnalysisBudget budget);
  // The result of analyseFor's ticket, once it is done: the last line the
  // engine wrote, or an empty analysis when it wrote none. No result yet
  // while it runs (or after a failure: see poll()).
  std::optional<gtp::Analysis> result(uint64_t ticket);

  // Window thread: Failed once when the engine has failed.
  Event poll();
  const Reason& reason() const { return m_reason; }

  // Ends the engine without waiting for it.
  void end();
  // Ends it and waits for its thread (bounded by kQuitLimit and more).
  void join();

 private:
  struct Job {
    enum class Kind { Command, Live, Budget } kind = Kind::Command;
    std::string command;  // Command only
    int player = 0;
    uint64_t position = 0;  // the position the analysis is of
    AnalysisBudget budget;
    uint64_t ticket = 0;
  };
  void tell(std::string command);
  void enqueue(Job job);
  void run(std::vector<std::string> argv);
  // On the engine's thread; false after a failure.
  bool perform(const Job& job);
  bool analyseOnThread(const Job& job);
  bool jobWaiting();
  std::string analysisCommand(int player, int interval) const;
  void fail(Reason reason);

  std::string m_name;
  int m_boardSize = 19;
  std::chrono::milliseconds m_limit = kCommandLimit;
  bool m_active = false;  // window thread only
  Reason m_reason;
  // Window thread: the position as told, counted up at each change, and
  // the live analysis asked for.
  uint64_t m_told = 0;
  int m_livePlayer = 0;
  uint64_t m_livePosition = 0;
  uint64_t m_nextTicket = 1;

  AnalysisSession m_session;  // the engine's thread only
  gtp::AnalysisFormat m_format = gtp::AnalysisFormat::Kata;
  std::thread m_thread;
  std::mutex m_mutex;  // guards what follows
  std::condition_variable m_changed;
  std::deque<Job> m_jobs;
  bool m_ending = false;
  bool m_stopLive = false;
  bool m_finished = false;
  bool m_failed = false;
  Reason m_failure;
  uint64_t m_latestPosition = 0;  // the position m_latest is of
  uint64_t m_latestCount = 0;     // analyses published so far
  gtp::Analysis m_latest;
  std::map<uint64_t, gtp::Analysis> m_results;
};

}  // namespace korvo::engine
