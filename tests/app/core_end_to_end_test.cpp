#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client/app/core/board_marks.h"
#include "client/app/core/game_choice.h"
#include "core_support.h"

namespace korvo::app {
namespace {

using namespace korvo::app::testing;

// Games against the real korvo_server on 127.0.0.1:60001.
struct RealServer : ::testing::Test {
  // Declared before client, so on destruction the client goes first, while the server still
  // exists.
  std::unique_ptr<ServerProcess> server;

  void SetUp() override {
    if (ServerProcess::binary().empty()) GTEST_SKIP() << "korvo_server has not been built";
    server = std::make_unique<ServerProcess>();
    ASSERT_TRUE(server->ready()) << "korvo_server did not start listening (is port 60001 taken?)";
  }
  // A client on `port` whose game of `mode` on n x n has reached the first
  // human turn.
  Client& humanGame(int mode, int n, uint16_t port = ServerLink::kPort, int blackLevel = 3) {
    client = std::make_unique<Client>(port);
    client->flow.state().computerLevel[kBlack] = blackLevel;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // must return a reference.
    EXPECT_TRUE(startGame(client->flow, mode, n));
    EXPECT_TRUE(runUntilHumanTurn(client->flow));
    return *client;
  }
  std::unique_ptr<Client> client;
};

int countCells(const GameFlow& flow, uint8_t code) {
  int found = 0;
  const int n = flow.state().boardSize;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) found += wire::cellAt(flow.history().live().board, x, y) == code;
  return found;
}

Point firstStone(const GameFlow& flow) {
  const int n = flow.state().boardSize;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x)
      if (wire::cellAt(flow.history().live().board, x, y) != 0) return {x, y};
  // Board coordinates start at 1, so (0, 0) can stand for no stone.
  return {0, 0};
}

// Runs a computer-against-computer game without input until its score;
// with handicap stones, White moves first.
void playToTheScore(int size, int blackLevel, int whiteLevel, int handicap = 0,
                    int komiHalfPoints = go::kKomiHalfPoints) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  s.boardSize = size;
  s.handicap = handicap;
  s.komiHalfPoints = komiHalfPoints;
  s.computerLevel[kBlack] = blackLevel;
  s.computerLevel[kWhite] = whiteLevel;
  flow.startGameFromMenu(kComputersMode);
  // After the two passes: mark the first stone found dead, then count.
  bool marked = false;
  ASSERT_TRUE(runUntil(
      flow,
      [&] {
        if (playEnded(s.phase) && awaitsMark(s.phase) && !scoreCame(s.phase)) {
          const Point stone = firstStone(flow);
          if (!marked && stone.x > 0) {
            flow.requestMark(stone.x, stone.y);
            marked = true;
          } else {
            flow.requestScore();
          }
        }
        return scoreCame(s.phase);
      },
      5'000'000, 120s))
      << "moves applied: " << flow.history().size() - 3 << "; link ended: " << flow.link().threadEnded()
      << "; waiting for request kind " << static_cast<int>(flow.link().pendingKind());
  EXPECT_TRUE(marked);

  const wire::ScoreReport& score = flow.score();
  const BoardState& live = flow.history().live();
  EXPECT_GT(flow.history().size(), 5u);
  // Every applied record alternates colours from black (white in a handicap
  // game), and the last two are passes.
  const int first = handicap > 0 ? 1 : 2;
  for (size_t i = GameHistory::kFirstMove; i < flow.history().size(); ++i)
    EXPECT_EQ(flow.history()[i].movePlayer, i % 2 == 0 ? first : 3 - first) << "record " << i;
  EXPECT_EQ(live.moveKind, 2);
  EXPECT_EQ(flow.history()[flow.history().size() - 2].moveKind, 2);
  // The prisoners counted on screen are the ones the server counted.
  EXPECT_EQ(score.whiteCaptures, live.blackCaptured);
  EXPECT_EQ(score.blackCaptures, live.whiteCaptured);
  EXPECT_EQ(score.komiHalfPoints, komiHalfPoints);
  EXPECT_EQ(score.whiteTotal, score.whiteCaptures + score.whiteTerritory + komiHalfPoints / 2);
  EXPECT_EQ(score.blackTotal, score.blackCaptures + score.blackTerritory);
  EXPECT_EQ(countCells(flow, 3), score.whiteTerritory);
  EXPECT_EQ(countCells(flow, 4), score.blackTerritory);
  EXPECT_EQ(countCells(flow, 5), score.dame);
  EXPECT_FALSE(flow.link().threadEnded());
}

TEST_F(RealServer, ComputerAgainstComputerOn9x9RunsToTheScore) { playToTheScore(9, 3, 6); }

TEST_F(RealServer, ComputerAgainstComputerOn19x19RunsToTheScore) { playToTheScore(19, 3, 6); }

TEST_F(RealServer, HandicapGamesOf13x13And9x9RunToTheScoreAtTheirKomi) {
  playToTheScore(13, 6, 2, 4, go::kHandicapKomiHalfPoints);
  playToTheScore(9, 5, 1, 9, -5);
}

// The server keeps no board: the stones set up travel in every request, so
// its replies hold them, and White moves first.
TEST_F(RealServer, HandicapStonesStandFromTheStartAndWhiteMovesFirst) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  s.boardSize = 13;
  chooseHandicap(s, 3);
  ASSERT_TRUE(startGame(flow, kHumansMode, 13));
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(s.currentColour, kWhite);
  const char* start = R"(+++++++++++++
+++++++++++++
+++++++++++++
+++X+++++X+++
+++++++++++++
+++++++++++++
+++++++++++++
+++++++++++++
+++++++++++++
+++X+++++++++
+++++++++++++
+++++++++++++
+++++++++++++
)";
  EXPECT_EQ(liveRows(flow), start);
  // The stones are there before any move: the sentinels hold them too.
  EXPECT_EQ(wire::cellAt(flow.history()[0].board, 4, 10), kBlackCell);
  EXPECT_EQ(wire::cellAt(flow.history()[1].board, 10, 4), kBlackCell);
  // White on a stone is refused at once; beside it the server judges the
  // move on the board with the stones, and its reply keeps them.
  flow.queueMove(4, 4, kStoneMove);
  EXPECT_TRUE(awaitsHumanMove(s.phase));
  flow.queueMove(5, 4, kStoneMove);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(s.currentColour, kBlack);
  EXPECT_EQ(countCells(flow, kBlackCell), 3);
  EXPECT_EQ(wire::cellAt(flow.history().live().board, 5, 4), kWhiteCell);
  // Undo goes back to the stones, White to move again.
  flow.undo();
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(liveRows(flow), start);
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_EQ(flow.komiHalfPoints(), go::kHandicapKomiHalfPoints);
}

TEST_F(RealServer, FindsTheServerByKorvoHost) {
  ::setenv("KORVO_HOST", "127.0.0.1", 1);
  GameFlow flow;
  // KORVO_HOST has to be set before this call and can be removed straight after; the thread and
  // the game below start without it.
  ASSERT_TRUE(flow.link().lookUpServerAddress());
  ::unsetenv("KORVO_HOST");
  ASSERT_TRUE(flow.link().createSyncObjects());
  ASSERT_TRUE(flow.link().startNetworkThread());
  flow.state().boardSize = 9;
  flow.startGameFromMenu(kHumansMode);
  EXPECT_TRUE(runUntilHumanTurn(flow));
}

TEST_F(RealServer, HumanMovesAcceptedAndRefused) {
  Client& client = humanGame(3, 9);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  flow.queueMove(5, 5, 1);
  ASSERT_TRUE(runUntil(flow, [&] { return s.currentColour == kWhite && awaitsHumanMove(s.phase); }));
  flow.queueMove(5, 5, 1);  // occupied
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_EQ(flow.hudLine().at(flow.now()), &labels::kPointOccupied);
  EXPECT_EQ(flow.history().size(), 4u);
  flow.queueMove(4, 5, 1);
  ASSERT_TRUE(runUntil(flow, [&] { return s.currentColour == kBlack && awaitsHumanMove(s.phase); }));
  EXPECT_EQ(liveRows(flow),
            "+++++++++\n+++++++++\n+++++++++\n+++++++++\n"
            "+++OX++++\n"
            "+++++++++\n+++++++++\n+++++++++\n+++++++++\n");
}

TEST_F(RealServer, TheRulesRefusalsOfAKoRetakeAndASuicideSayWhich) {
  Client& client = humanGame(3, 9);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  // Black, white in turn; black's last stone takes white's (2, 2):
  //   . X O      . X O
  //   X O . O    X . X O
  //   . X O      . X O
  const Point moves[] = {{2, 1}, {3, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 3}, {9, 9}, {2, 2}, {3, 2}};
  for (const Point p : moves) {
    flow.queueMove(p.x, p.y, 1);
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); })) << p.x << "," << p.y;
  }
  ASSERT_EQ(flow.history().live().whiteCaptured, 1);
  ASSERT_EQ(s.currentColour, kWhite);
  EXPECT_EQ(shownKoPoint(s, flow.history()), (go::Point{2, 2}));
  const BoardMarks marks = boardMarks(s, flow.history(), flow.stepStones());
  EXPECT_TRUE(marks.ko);
  EXPECT_TRUE(marks.lastMove);
  EXPECT_EQ(marks.lastMoveAt, (go::Point{3, 2}));

  const size_t records = flow.history().size();
  flow.queueMove(2, 2, 1);  // the retake
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  EXPECT_EQ(flow.hudLine().at(flow.now()), &labels::kKoRetake);
  flow.queueMove(1, 1, 1);  // between two black stones, taking none
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  EXPECT_EQ(flow.hudLine().at(flow.now()), &labels::kSuicide);
  EXPECT_EQ(flow.history().size(), records);
  EXPECT_EQ(s.currentColour, kWhite);

  // White plays elsewhere: the ko is lifted for black's answer.
  flow.queueMove(9, 1, 1);
  ASSERT_TRUE(runUntil(flow, [&] { return s.currentColour == kBlack && awaitsHumanMove(s.phase); }));
  EXPECT_EQ(shownKoPoint(s, flow.history()), std::nullopt);
  EXPECT_EQ(flow.hudLine().at(flow.now()), nullptr);
}

TEST_F(RealServer, CaptureCountedThenForcedPassesMarkingAndScore) {
  Client& client = humanGame(3, 9);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  // Black surrounds the white stone in the corner.
  const Point moves[] = {{2, 1}, {1, 1}, {1, 2}};
  for (const Point p : moves) {
    flow.queueMove(p.x, p.y, 1);
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  }
  EXPECT_EQ(flow.history().live().whiteCaptured, 1);
  EXPECT_EQ(liveRows(flow).substr(0, 20), "+X+++++++\nX++++++++\n");

  for (int colour : {kWhite, kBlack}) {
    ASSERT_EQ(s.currentColour, colour);
    client.clock += s.timeLimit + 1;
    ASSERT_TRUE(runUntil(
        flow, [&] { return playEnded(s.phase) || (s.currentColour != colour && awaitsHumanMove(s.phase)); }));
  }
  ASSERT_TRUE(playEnded(s.phase));
  // The two black stones touch only diagonally: each is a chain of its own.
  flow.requestMark(1, 2);
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsMark(s.phase); }));
  EXPECT_EQ(liveRows(flow).substr(0, 20), "+X+++++++\nx++++++++\n") << "marked dead";
  flow.requestMark(1, 2);
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsMark(s.phase); }));
  EXPECT_EQ(liveRows(flow).substr(0, 20), "+X+++++++\nX++++++++\n") << "and alive again";
  flow.requestScore();
  ASSERT_TRUE(runUntil(flow, [&] { return scoreCame(s.phase); }));
  EXPECT_EQ(flow.score().blackCaptures, 1);
  EXPECT_EQ(flow.score().blackTerritory, 79);
  EXPECT_EQ(flow.score().blackTotal, 80);
  EXPECT_EQ(flow.score().whiteTotal, 6);
}

TEST_F(RealServer, UndoAfterTheComputersFirstMove) {
  // Black's level 1 plays the last legal point: (9, 9).
  Client& client = humanGame(1, 9, ServerLink::kPort, 1);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  ASSERT_EQ(wire::cellAt(flow.history().live().board, 9, 9), 2);
  // Removes the computer's only move, which makes it the computer's turn again. Level 1 is asked
  // anew and repeats its point, so the history ends at four records, not five.
  flow.undo();
  EXPECT_EQ(countCells(flow, 2), 0);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_EQ(wire::cellAt(flow.history().live().board, 9, 9), 2);
  EXPECT_EQ(flow.history().size(), 4u);
}

TEST_F(RealServer, RepliesCutIntoSegmentsAreAssembled) {
  SplittingRelay relay(ServerLink::kPort, 17);
  Client& client = humanGame(2, 19, relay.port());  // the computer answers every human move
  GameFlow& flow = client.flow;
  flow.queueMove(4, 4, 1);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(countCells(flow, 2), 1);
  EXPECT_EQ(countCells(flow, 1), 1);
  // Without this check the test would also pass if the relay forwarded the replies whole.
  EXPECT_GT(relay.piecesSent(), 90) << "two 19 x 19 boards came back in pieces";
}

TEST_F(RealServer, ServerKilledOnAHumanTurnEndsTheLinkWithoutInput) {
  Client& client = humanGame(3, 9);
  GameFlow& flow = client.flow;
  server.reset();  // killed and reaped
  // No move is queued, so the loss has to be noticed while the client merely waits for the player.
  EXPECT_TRUE(runUntil(
      flow, [&] { return flow.link().threadEnded(); }, 1000000, 10s));
  EXPECT_EQ(flow.frameUpdate(), FrameStatus::ServerLost);
  EXPECT_EQ(flow.link().exitCode(), LinkExit::Lost);
}

}  // namespace
}  // namespace korvo::app
