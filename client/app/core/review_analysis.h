#pragma once
// The review's run of the advisor over every position of a game, one after
// the other, with its progress; Esc cancels it. The advisor sits behind
// PositionAnalyser, which the real one (an engine process on a thread of
// its own) and the tests' fakes implement. GL-free; the window thread
// steps it once a frame and never waits.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client/app/core/game_analysis.h"
#include "go/colour.h"
#include "wire/client_protocol.h"

namespace korvo::app {

// A position to analyse: the board, the komi, its stones as plays in
// order (stones set up first, then the moves) and the side to move.
struct AnalysisRequest {
  int boardSize = 19;
  double komi = 6.5;
  std::vector<wire::MoveFields> plays;  // player 1 white, 2 black
  go::Colour toMove = go::Colour::Black;
};

class PositionAnalyser {
 public:
  enum class Event {
    None,    // still thinking
    Done,    // result() holds the position's analysis
    Failed,  // failure() says why; nothing more comes
  };
  // Ends the advisor without waiting for it.
  virtual ~PositionAnalyser() = default;
  // Starts on `position`; one asked for before and not done is dropped.
  virtual void analyse(const AnalysisRequest& position) = 0;
  // Never waits.
  virtual Event poll() = 0;
  virtual const PositionAnalysis& result() const = 0;
  virtual const std::string& failure() const = 0;
};

class ReviewAnalysis {
 public:
  enum class Outcome { Idle, Running, Finished, Failed };

  // Runs `analyser` over `positions` in order (none: nothing to run).
  void start(std::unique_ptr<PositionAnalyser> analyser, std::vector<AnalysisRequest> positions);
  bool running() const { return m_analyser != nullptr; }
  // Once a frame while running: Running, or how the run ended (the
  // advisor is then gone).
  Outcome step();
  // Ends the run and the advisor; what was found is dropped.
  void cancel();
  size_t done() const { return m_done; }
  size_t total() const { return m_positions.size(); }
  // What the run found, whole after Finished.
  const GameAnalysis& analysis() const { return m_analysis; }
  const std::string& failure() const { return m_failure; }

 private:
  std::unique_ptr<PositionAnalyser> m_analyser;
  std::vector<AnalysisRequest> m_positions;
  GameAnalysis m_analysis;
  size_t m_done = 0;
  std::string m_failure;
};

}  // namespace korvo::app
