// The advisor in a game, against the scripted fake engine (whose best move
// is always A1, whose lead is the number of moves on its board and whose
// ownership gives every point to the side to move by 0.5), judged by the
// real korvo_server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "../engine/engine_support.h"
#include "client/app/core/advice_view.h"
#include "client/app/core/language.h"
#include "client/app/core/opponent.h"
#include "client/engine/child_process.h"
#include "core_support.h"

namespace korvo::app {
namespace {

using namespace korvo::app::testing;
using engine::testing::EngineLog;
using engine::testing::fakeEngine;
using engine::testing::processGone;
using Words = std::vector<std::string>;

// Copies the label's elements into a vector, so that EXPECT_EQ compares contents and prints the
// differing values.
std::vector<uint8_t> cells(const Label& l) { return {l.data(), l.data() + l.size()}; }

// Two humans on 9 x 9 with the fake engine as the advisor.
struct AdviceGame : ::testing::Test {
  // Members are destroyed in reverse order, so the client goes before the server it talks to.
  std::unique_ptr<ServerProcess> server;
  std::unique_ptr<Client> client;
  EngineLog log;

  void SetUp() override {
    // A skip or a failed ASSERT here keeps the test body from running, so flow(), state() and
    // advice() are not called with a null client.
    if (ServerProcess::binary().empty()) GTEST_SKIP() << "korvo_server has not been built";
    setLanguage(Language::Portuguese);
    server = std::make_unique<ServerProcess>();
    ASSERT_TRUE(server->ready()) << "korvo_server did not start listening (is port 60001 taken?)";
    client = std::make_unique<Client>(ServerLink::kPort);
  }
  GameFlow& flow() { return client->flow; }
  ClientState& state() { return client->flow.state(); }
  GameAdvice& advice() { return client->flow.advice(); }

  void start(Words options, int mode = kHumansMode) { start(std::move(options), log, mode); }
  // Takes the log as a parameter so that a test which starts several advisors can give each its
  // own. The engine set here only advises; whoever plays is decided by `mode`.
  void start(Words options, const EngineLog& into, int mode = kHumansMode) {
    options.insert(options.end(), {"--log", into.path()});
    advice().setEngine(engine::EngineSpec{"FAKE", fakeEngine(options), 0, {}});
    ASSERT_TRUE(startGame(flow(), mode, 9));
  }
  // Frames as the window runs them until `done` (at most 10 s).
  bool until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      // Checked before the frame, so a condition that already holds runs no frame at all; the
      // check after the loop catches one met by the last frame.
      if (done()) return true;
      runFrame(flow());
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  // A human's move, queued.
  void queue(int x, int y, int kind = kStoneMove) {
    ASSERT_TRUE(until([&] { return awaitsHumanMove(state().phase); }));
    // No frame runs after the move is queued, so a caller can look at the state before the move is
    // applied.
    flow().queueMove(x, y, kind);
  }
  // ... and applied: the other human's turn, or the end of the play.
  void play(int x, int y, int kind = kStoneMove) {
    const int before = flow().history().live().moveNumber;
    queue(x, y, kind);
    ASSERT_TRUE(until([&] {
      // The phase may still await a human just after queueing, so the move number must have grown
      // too: from 1 to 2 for the first stone. Against an engine this also waits for its answer. A
      // second pass brings no further turn, hence the other way out.
      return (awaitsHumanMove(state().phase) && flow().history().live().moveNumber > before) ||
             playEnded(state().phase);
    }));
  }
  // The first analysis of the position as it stands.
  bool analysed() {
    return until([&] { return advice().current() != nullptr; });
  }
};

TEST_F(AdviceGame, AHintComesFromTheGameSoFarAndGoesWithTheNextMove) {
  start({"--analyze", "kata"});
  play(3, 3);
  play(7, 7);
  ASSERT_TRUE(until([&] { return awaitsHumanMove(state().phase); }));
  EXPECT_FALSE(advice().on()) << "no analysis until it is asked for";
  EXPECT_EQ(log.pid(), -1) << "nor an advisor";
  flow().askHint();
  // Taken before any frame runs, so the measured time includes starting the advisor and telling it
  // the game.
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(until([&] { return !advice().hint().empty(); })) << advice().failure().portuguese;
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s) << "the hint waits for 1.5 s of search at most";
  const std::vector<HintStone> hint = advice().hint();
  // Rows count from the top here and from the bottom in GTP: A1 is y = 10 - 1 = 9, just as play(3,
  // 3) is told as C7.
  EXPECT_EQ(hint.front().at, (go::Point{1, 9})) << "A1, the bottom-left point";
  ASSERT_NE(advice().current(), nullptr);
  // Two stones are on the board and black is to move, so the fake's lead is 2 for black.
  EXPECT_EQ(cells(leadLine(*advice().current())), cells(labelAsWritten("Pretas +2.0 · 60 %")));
  queue(5, 5);
  // queue() runs no frame after queueing, so the hint has to go with queueMove itself.
  EXPECT_TRUE(advice().hint().empty()) << "the hint goes when the player moves";
  ASSERT_TRUE(until([&] { return awaitsHumanMove(state().phase); }));
  ASSERT_TRUE(analysed());
  EXPECT_EQ(cells(leadLine(*advice().current())), cells(labelAsWritten("Brancas +3.0 · 60 %")))
      << "the fake's figures are for white, to move now";
  // Between two humans one move is taken back: the log has a single undo, and the lead returns
  // from white's 3 to black's 2.
  flow().undo();
  EXPECT_EQ(advice().current(), nullptr) << "nothing of the position before shows";
  ASSERT_TRUE(analysed());
  EXPECT_EQ(cells(leadLine(*advice().current())), cells(labelAsWritten("Pretas +2.0 · 60 %")));
  flow().resign();
  // Waiting for the process to end makes sure that "quit" is in the log before it is read.
  ASSERT_TRUE(until([&] { return processGone(log.pid()); })) << "the advisor ends with the game";
  const Words told = log.commands();
  // The two moves made before the hint are told in one go after the set-up, later ones as they
  // come. No genmove appears: the advisor is asked for analysis, not to play.
  const Words expected = {"list_commands",
                          "boardsize 9",
                          "clear_board",
                          "komi 6.5",
                          "play black C7",
                          "play white G3",
                          "kata-analyze black 25 ownership true",
                          "play black E5",
                          "kata-analyze white 25 ownership true",
                          "undo",
                          "kata-analyze black 25 ownership true",
                          "quit"};
  EXPECT_EQ(told, expected);
}

TEST_F(AdviceGame, AfterTwoPassesTheGroupsReckonedDeadComeMarked) {
  start({"--analyze", "kata"});
  play(3, 3);
  play(7, 7);
  flow().toggleTerritory();
  EXPECT_TRUE(advice().territoryShown());
  play(0, 0, kPassMove);
  play(0, 0, kPassMove);
  ASSERT_TRUE(until([&] { return state().phase.phase == Phase::Marking; }));
  // Black to move owns every point for the fake: white's stone is dead.
  ASSERT_TRUE(until([&] { return wire::cellAt(flow().history().live().board, 7, 7) == kDeadWhiteCell; }));
  // The fake gives all points to black, so black's own stone must stay alive.
  EXPECT_EQ(wire::cellAt(flow().history().live().board, 3, 3), kBlackCell);
  ASSERT_TRUE(until([&] { return awaitsMark(state().phase); }));
  // The player still decides: a click gives the stone back its life.
  flow().requestMark(7, 7);
  ASSERT_TRUE(until([&] { return awaitsMark(state().phase); }));
  // Further frames give a second marking the chance to show; checking straight after the click
  // could miss it.
  for (int i = 0; i < 100; ++i) runFrame(flow());
  EXPECT_EQ(wire::cellAt(flow().history().live().board, 7, 7), kWhiteCell) << "marked once, never again";
}

TEST_F(AdviceGame, AFailingAdvisorEndsTheAnalysisAndNotTheGame) {
  struct FailureCase {
    Words options;
    int movesBefore;  // played after the territory is asked for, before it fails
  };
  const FailureCase cases[] = {
      {{"--analyze", "kata", "--die-on", "play:3"}, 2},
      {{"--fail-on", "list_commands"}, 0},
  };
  for (const FailureCase& c : cases) {
    const Words& options = c.options;
    EngineLog each;
    start(options, each);
    play(3, 3);
    flow().toggleTerritory();
    // Analysis is on from the toggle itself; a failure can only be noticed in the frames that
    // follow.
    ASSERT_TRUE(advice().on());
    if (c.movesBefore > 0) play(7, 7);
    if (c.movesBefore > 1) play(5, 5);
    ASSERT_TRUE(until([&] { return !advice().on(); })) << options[1];
    // Compares addresses: the line must show this very label, not one with equal text.
    EXPECT_EQ(flow().hudLine().at(flow().now()), &labels::kAdviceFailed) << options[1];
    EXPECT_FALSE(advice().territoryShown());
    play(4, 4);
    // The number is one more than the moves made: four moves give 5 in the first case, two give 3
    // in the second.
    EXPECT_EQ(flow().history().live().moveNumber, 3 + c.movesBefore) << "the game goes on";
    flow().resign();
    ASSERT_TRUE(until([&] { return processGone(each.pid()); }));
  }
}

}  // namespace
}  // namespace korvo::app

namespace korvo::app {
namespace {

// GNU Go plays white while the advisor, another engine, is told its moves.
TEST_F(AdviceGame, GnuGoPlaysWhileAnotherEngineAdvises) {
  std::string gnuGo = engine::findProgram("gnugo");
  if (gnuGo.empty() && access("/usr/games/gnugo", X_OK) == 0) gnuGo = "/usr/games/gnugo";
  if (gnuGo.empty()) GTEST_SKIP() << "GNU Go is not installed";
  // The opponent is set apart from the advisor, which start() sets, and before the game begins.
  flow().forceEngine(engine::gnuGoEngine(gnuGo));
  state().engineLevel[kWhite] = 1;
  start({"--analyze", "kata"}, kHumanComputerMode);
  // Returns only when GNU Go has answered and it is black's turn again, so two moves stand before
  // the analysis is asked for.
  play(3, 3);
  flow().toggleTerritory();
  ASSERT_TRUE(analysed()) << advice().failure().portuguese;
  EXPECT_EQ(cells(leadLine(*advice().current())), cells(labelAsWritten("Pretas +2.0 · 60 %")))
      << "black's move and GNU Go's are on the advisor's board";
  play(5, 5);
  ASSERT_TRUE(analysed());
  flow().resign();
  ASSERT_TRUE(until([&] { return processGone(log.pid()); }));
  const Words told = log.commands();
  // Guards the indexing below. Entries 0 to 3 are list_commands and the three set-up commands, so
  // the moves begin at 4.
  ASSERT_GE(told.size(), 8u);
  EXPECT_EQ(told[4], "play black C7");
  // Only the start is compared, since GNU Go's choice of point is its own.
  EXPECT_EQ(told[5].rfind("play white ", 0), 0u) << "GNU Go's answer: " << told[5];
  EXPECT_EQ(told[6], "kata-analyze black 25 ownership true");
  EXPECT_EQ(told[7], "play black E5");
  EXPECT_EQ(flow().engineFailure(), "") << "GNU Go played on";
}

}  // namespace
}  // namespace korvo::app
