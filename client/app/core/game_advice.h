#pragma once
// The game's side of the advisor: which engine advises, the game as it was
// told to it, and what the player asked to see. Analysis is off until the
// player first asks for a hint or the territory in a game; the advisor
// then starts with the game so far, analyses every position of it as it
// comes, and ends with the game. A failing advisor only turns the
// analysis off. GL-free; the window thread alone calls it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/app/core/advice_view.h"
#include "client/engine/advisor.h"
#include "client/engine/analysis_probe.h"
#include "client/engine/engine_list.h"

namespace korvo::app {

class GameAdvice {
 public:
  using Clock = std::chrono::steady_clock;
  // A hint and the dead stones wait for this much search of the position.
  static constexpr std::chrono::milliseconds kSettleTime{1500};

  // The engine that advises the games from the next start of analysis on;
  // none turns analysis off for good.
  void setEngine(std::optional<engine::EngineSpec> spec);
  const engine::EngineSpec* engine() const { return m_spec ? &*m_spec : nullptr; }
  // The engines that may advise: those of `engines` that list an analysis
  // command, at their highest level. Korvo's tree search is chosen at
  // first, and offered until it has answered.
  void setCandidates(const std::vector<engine::EngineSpec>& engines);
  // Asks each candidate once, in the background, whether it analyses (when
  // the choice is first shown, so no engine runs before it is wanted).
  void askCandidates();
  // The engines offered now, in the list's order.
  std::vector<const engine::EngineSpec*> offered() const;
  // The Options row: the next engine offered after the one chosen.
  void cycleEngine();
  // The engine offered called `name`, or the default one.
  void chooseEngineNamed(const std::string& name);

  // A game on an empty n x n board: the moves of the game before are
  // forgotten and its advisor ends.
  void newGame(int boardSize, double komi);
  // What the engines that play are told: each move (setup stones too) and
  // each take-back.
  void played(int player, const engine::EngineMove& move);
  void tookBack();
  // The side to move when the moves told do not say it (a game set up).
  void setToMove(int player) { m_toMove = player; }
  // The game is over: its advisor ends and the analysis is off.
  void endGame();
  // Ends the advisor and waits for it (bounded).
  void join();

  // The player asks for a hint on this position; false when there is no
  // advisor to ask.
  bool askHint();
  // A move was chosen: the hint goes at once.
  void dropHint() {
    m_hintAsked = false;
    m_hint.clear();
  }
  // The territory shows or goes; on, it turns the analysis on.
  void toggleTerritory();
  bool on() const { return m_on; }
  bool territoryShown() const { return m_on && m_territory; }

  // Shows `analysis` as if it had come, the territory too, with no engine
  // running: for a view drawn without one (the frame benchmarks).
  void showWithoutEngine(gtp::Analysis analysis);

  // Once a frame: takes the newest analysis. False once when the advisor
  // has failed this frame (the analysis is then off; failure() says why).
  bool frame();
  const engine::Reason& failure() const { return m_failure; }
  // The newest analysis of the position as it stands, if one came.
  const gtp::Analysis* current() const { return m_current ? &*m_current : nullptr; }
  // current() comes from at least kSettleTime of search.
  bool settled() const;
  // The hint stones asked for, from the analysis of the frame in which the
  // search had settled: they stay as they came until the position changes.
  const std::vector<HintStone>& hint() const { return m_hint; }
  // Once per position, when its search has settled: a point of each group
  // of `board` reckoned dead (to be marked at the end of the play).
  std::optional<std::vector<go::Point>> takeDeadGroups(const wire::ClientBoard& board);

 private:
  struct Told {
    int player = 0;
    engine::EngineMove move;
  };
  bool start();
  void newPosition();

  std::optional<engine::EngineSpec> m_spec;
  std::vector<engine::EngineSpec> m_candidates;
  std::optional<size_t> m_default;  // Korvo's tree search among them
  engine::AnalysisProbe m_probe;
  bool m_asked = false;
  engine::Advisor m_advisor;
  int m_boardSize = 19;
  double m_komi = 0;
  std::vector<Told> m_moves;  // the position: the moves told, less those taken back
  int m_toMove = go::kBlackCode;
  bool m_on = false;
  bool m_territory = false;
  bool m_hintAsked = false;
  std::vector<HintStone> m_hint;
  bool m_deadTaken = false;
  engine::Reason m_failure;
  // The position analysed: asked for when m_searchSince was.
  bool m_analysing = false;
  Clock::time_point m_searchSince{};
  uint64_t m_seen = 0;
  std::optional<gtp::Analysis> m_current;
};

}  // namespace korvo::app
