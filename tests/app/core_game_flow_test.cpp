/*
 * Drives GameFlow through whole games: moves, refusals, undo, captures, clocks, marking, scoring
 * and replay, with a fake server answering the requests. A test sets the rules the server answers
 * by, starts a game, queues a move or a pass, and then runs frames until the phase it waits for is
 * reached. Time is client.clock, which the tests advance by hand, so minutes pass without waiting.
 * What the client sent is read back from the server's request list, and boards are compared as
 * text rows. The last tests have no server, or one that closes, and expect the flow to report the
 * loss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/app/core/hud_model.h"
#include "client/app/core/opponent.h"
#include "core_support.h"

namespace korvo::app {
namespace {

using namespace korvo::app::testing;

// Nine rows of nine points, each with its line break, so a row takes 10 characters. Tests cut it
// by that: substr(10) drops the first row, and substr(0, 50) keeps the first five.
constexpr const char* kEmpty9 =
    "+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n";

// A 9 x 9 game against the fake server, driven frame by frame.
struct FlowFixture : ::testing::Test {
  // The order of the members matters: the server takes its handler from `rules`, the client needs
  // the server's port, and `flow` and `s` refer into the client. Destruction runs the other way,
  // so the client goes before its server. Tests change `rules` after the handler was taken and
  // rely on the handler seeing the change.
  FakeRules rules;
  FakeServer server{rules.handler()};
  Client client{server.port()};
  GameFlow& flow = client.flow;
  ClientState& s = client.flow.state();

  // A failed ASSERT in a helper leaves just the helper, so the test body runs on after a failure
  // here or in play().
  void startGame(int mode) { ASSERT_TRUE(testing::startGame(flow, mode, 9)); }
  // Plays a human stone and waits until the next human may act.
  void play(int x, int y) {
    ASSERT_TRUE(awaitsHumanMove(s.phase));
    flow.queueMove(x, y, 1);
    // Queueing a stone takes the phase off the human's turn, so this wait cannot end on the turn
    // just played. A stone on an occupied point leaves the phase as it is, and the wait would end
    // at once without a move.
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); })) << "after " << x << "," << y;
  }
  // The second the running turn started at.
  int64_t turnStart() const { return client.clock - flow.clock().turnSeconds(client.clock); }
  size_t count(const std::string& name) {
    const std::vector<std::string> names = server.requestNames();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }
  // Needs at least one request sent before, since back() of an empty list is undefined.
  std::string lastRequest() { return server.requests().back(); }
};

TEST_F(FlowFixture, AcceptedMoveFallsAndPassesTheTurn) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(s.currentColour, kBlack) << "black moves first";
  EXPECT_EQ(flow.history().live().moveNumber, 1);
  play(3, 2);
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_EQ(liveRows(flow),
            "+++++++++\n"
            "++X++++++\n"
            "+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n");
  // A new game holds three records, the live one last. A judged move is kept in the record that
  // was live, here index 2, and a new live record follows it, so one move gives 4.
  EXPECT_EQ(flow.history().size(), 4u);
  EXPECT_EQ(flow.history().live().moveNumber, 2);
  EXPECT_EQ(flow.history()[2].moveX, 3);
  EXPECT_EQ(flow.history()[2].moveY, 2);
  // Records and requests number black as player 2 and white as player 1, apart from the values of
  // kBlack and kWhite.
  EXPECT_EQ(flow.history()[2].movePlayer, 2);
  EXPECT_EQ(wire::cellAt(flow.history()[2].animationBoard, 3, 2), kFallingBlack);
}

TEST_F(FlowFixture, RefusedMoveLeavesTheSameHumanToMove) {
  rules.refusedPoints = {{5, 5}};
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  play(3, 3);
  const std::string before = liveRows(flow);
  const size_t records = flow.history().size();
  const size_t judged = count("servidor_jogada_valida");
  const int64_t started = turnStart();
  // turnStart() is the clock less the seconds the turn has run, so it stays put while time passes.
  // If the refusal restarted the turn, the value would come out 5 higher.
  client.clock += 5;
  flow.queueMove(5, 5, 1);  // refused by the rules
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  EXPECT_EQ(lastRequest().substr(0, 23), "servidor_jogada_valida(");
  EXPECT_EQ(count("servidor_jogada_valida"), judged + 1);
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_NE(s.phase.waiting, Waiting::Queued);
  EXPECT_EQ(liveRows(flow), before);
  EXPECT_EQ(flow.history().size(), records);
  EXPECT_EQ(turnStart(), started) << "a refused move leaves the clock alone";
  // No ko stands: the rules' refusal of an empty point is a suicide.
  EXPECT_EQ(flow.hudLine().at(client.clock), &labels::kSuicide);
  // The refused point is remembered for this position; the stone accepted at (4, 4) below makes a
  // new one, where it no longer counts as refused.
  EXPECT_TRUE(s.refused.refusedAt({5, 5}));
  play(4, 4);
  EXPECT_EQ(s.currentColour, kBlack);
  EXPECT_EQ(flow.hudLine().at(client.clock), nullptr) << "the line goes with the next move";
  EXPECT_FALSE(s.refused.refusedAt({5, 5})) << "another position";
}

TEST_F(FlowFixture, AStoneOnAnOccupiedPointIsRefusedWithoutAskingTheServer) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  play(3, 3);
  const size_t judged = count("servidor_jogada_valida");
  flow.queueMove(3, 3, 1);
  EXPECT_TRUE(awaitsHumanMove(s.phase)) << "the same human still moves";
  EXPECT_EQ(flow.hudLine().at(client.clock), &labels::kPointOccupied);
  // Gives a wrongly queued stone ten frames to be sent before the requests are counted.
  for (int i = 0; i < 10; ++i) flow.frameUpdate();
  EXPECT_EQ(count("servidor_jogada_valida"), judged);
  // Choosing again takes the line away at once.
  flow.queueMove(4, 4, 1);
  EXPECT_EQ(flow.hudLine().at(client.clock), nullptr);
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  EXPECT_EQ(s.currentColour, kBlack);
}

TEST_F(FlowFixture, UndoWithBothHumansTakesBackOneMove) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  const size_t requests = server.requests().size();
  flow.undo();
  EXPECT_EQ(flow.history().size(), 3u) << "nothing to take back on the empty board";
  EXPECT_EQ(s.currentColour, kBlack);
  play(1, 1);
  play(2, 2);
  ASSERT_EQ(s.currentColour, kBlack);
  // Time runs on before the undo, so that the check of turnStart() tells a restarted turn from one
  // that kept its old start.
  client.clock += 30;
  flow.undo();
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_TRUE(awaitsHumanMove(s.phase));
  EXPECT_EQ(turnStart(), client.clock);
  EXPECT_EQ(flow.history().size(), 4u);
  EXPECT_EQ(flow.history().live().moveNumber, 2) << "the number of the move to be played again";
  EXPECT_EQ(liveRows(flow), "X++++++++\n" + std::string(kEmpty9).substr(10));
  EXPECT_EQ(server.requests().size(), requests + 2) << "undo itself asks nothing";

  // The next move is judged from the position after black's stone.
  flow.queueMove(5, 5, 1);
  ASSERT_TRUE(runUntil(flow, [&] { return s.currentColour == kBlack && awaitsHumanMove(s.phase); }));
  // The two stones took the two places from index `requests` on, so this is the first request
  // after the undo.
  const std::string sent = server.requests()[requests + 2];
  EXPECT_EQ(sent.substr(23, 21), "[[0,0,0,0,0,0,0,0,0],") << "previous: the empty board";
  // A board as text is nine rows of 19 characters, 8 commas between them and 2 outer brackets: 171
  // + 8 + 2 = 181. With the comma after it, the second board starts 182 characters past the first,
  // which follows the 23 characters of the name and its bracket.
  EXPECT_EQ(sent.substr(23 + 182, 21), "[[2,0,0,0,0,0,0,0,0],") << "current: black's stone";
}

TEST_F(FlowFixture, UndoAfterTheComputersFirstMoveAsksItAgain) {
  // The first move answers the first request and the second the one after the undo, so the stone
  // ends at (6, 6) and not again at (5, 5).
  rules.computerMoves = {{5, 5}, {6, 6}};
  startGame(1);  // black computer, white human
  ASSERT_TRUE(runUntilHumanTurn(flow));
  ASSERT_EQ(s.currentColour, kWhite);
  ASSERT_EQ(wire::cellAt(flow.history().live().board, 5, 5), 2);
  // The board holds just the computer's stone, so there is no human move to go back to. The undo
  // takes that one stone and gives black the turn, and the frames that follow ask the computer
  // again.
  flow.undo();
  EXPECT_EQ(flow.history().size(), 3u);
  EXPECT_EQ(s.currentColour, kBlack);
  EXPECT_FALSE(awaitsHumanMove(s.phase));
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(count("servidor_pede_jogada"), 2u);
  EXPECT_EQ(liveRows(flow),
            std::string(kEmpty9).substr(0, 50) + "+++++X+++\n" + std::string(kEmpty9).substr(60));
}

TEST_F(FlowFixture, UndoAgainstTheComputerTakesBackBothMoves) {
  struct Case {
    int humanMoves;
    const char* rows;
  };
  // After n human moves and n replies the undo removes one of each, so the move to play is number
  // 2n - 1. With n = 2 the first pair stays, black at (1, 1) and white at (7, 7), and black plays
  // move 3.
  const Case cases[] = {
      {1, kEmpty9},
      {2,
       "X++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n++++++O++\n+++++++++\n+++++++++\n"},
  };
  for (const Case& c : cases) {
    FakeRules caseRules;
    caseRules.computerMoves = {{7, 7}, {8, 8}};
    FakeServer caseServer(caseRules.handler());
    Client caseClient(caseServer.port());
    GameFlow& f = caseClient.flow;
    ClientState& st = f.state();
    ASSERT_TRUE(testing::startGame(f, 2, 9));  // black human, white computer
    ASSERT_TRUE(runUntilHumanTurn(f));
    for (int i = 1; i <= c.humanMoves; ++i) {
      f.queueMove(i, i, 1);
      ASSERT_TRUE(runUntil(f, [&] { return awaitsHumanMove(st.phase); }));
    }
    const size_t asked = caseServer.requests().size();
    f.undo();
    EXPECT_EQ(liveRows(f), c.rows) << c.humanMoves << " moves";
    EXPECT_EQ(st.currentColour, kBlack);
    EXPECT_TRUE(awaitsHumanMove(st.phase));
    EXPECT_EQ(f.history().live().moveNumber, 2 * c.humanMoves - 1);
    // Twenty frames in which a wrongly sent request would show up.
    for (int i = 0; i < 20; ++i) runFrame(f);
    EXPECT_EQ(caseServer.requests().size(), asked) << "the human moves again; the computer is not asked";
  }
}

// The prisoners count from the judged move's capture list, while the taken
// stone still fades, for whichever colour takes.
TEST(Flow, PrisonersCountWhenTheCaptureIsJudgedNotWhenItFades) {
  struct Case {
    // The corner point (1, 1) has two neighbours, (2, 1) and (1, 2), and the capture fills the
    // second. In the other case black's stone at (5, 5) hands the turn to white, who can then
    // take.
    std::vector<Point> before;  // played alternately from black
    Point capture;
    Point taken;
    uint8_t fading;
    // Pointers to the counters let one loop check both colours: a taken white stone adds to
    // whiteCaptured, and the other counter must stay 0.
    int32_t BoardState::*counted;
    int32_t BoardState::*untouched;
  };
  const Case cases[] = {
      {{{2, 1}, {1, 1}},
       {1, 2},
       {1, 1},
       kFadingWhite,
       &BoardState::whiteCaptured,
       &BoardState::blackCaptured},
      {{{1, 1}, {2, 1}, {5, 5}},
       {1, 2},
       {1, 1},
       kFadingBlack,
       &BoardState::blackCaptured,
       &BoardState::whiteCaptured},
  };
  for (const Case& c : cases) {
    FakeRules caseRules;
    FakeServer caseServer(caseRules.handler());
    Client caseClient(caseServer.port());
    GameFlow& f = caseClient.flow;
    ASSERT_TRUE(testing::startGame(f, 3, 9));
    ASSERT_TRUE(runUntilHumanTurn(f));
    for (const Point& p : c.before) {
      f.queueMove(p.x, p.y, 1);
      ASSERT_TRUE(runUntilHumanTurn(f));
    }
    const size_t records = f.history().size();
    f.queueMove(c.capture.x, c.capture.y, 1);
    // Stops as soon as the judged move adds its record, while the stone still fades; waiting for
    // the next human turn would miss the state checked here.
    ASSERT_TRUE(runUntil(f, [&] { return f.history().size() > records; }));
    const BoardState& live = f.history().live();
    EXPECT_EQ(wire::cellAt(live.board, c.taken.x, c.taken.y), c.fading) << "the stone still fades";
    EXPECT_EQ(live.*c.counted, 1);
    EXPECT_EQ(live.*c.untouched, 0);
    // The capturing move is kept in the record that was live, at records - 1, and the new live
    // record counts its capture. After two stones that is index 4 of 6 records.
    EXPECT_EQ(f.history()[records - 1].*c.counted, 0) << "the capturing move's own record keeps those before";
    ASSERT_TRUE(runUntilHumanTurn(f));
    EXPECT_EQ(f.history().live().*c.counted, 1) << "the fade's end counts nothing more";
  }
}

TEST_F(FlowFixture, UndoKeepsThePrisonersOfTheCaptureStillOnTheBoard) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  play(2, 1);
  play(1, 1);
  play(1, 2);  // captures the white stone at (1, 1)
  EXPECT_EQ(flow.history().live().whiteCaptured, 1);
  play(5, 5);
  flow.undo();
  EXPECT_EQ(liveRows(flow).substr(0, 20), "+X+++++++\nX++++++++\n");
  EXPECT_EQ(flow.history().live().whiteCaptured, 1);
  play(6, 6);
  const size_t sent = server.requests().size();
  flow.queueMove(7, 7, 1);
  ASSERT_TRUE(runUntil(flow, [&] { return server.requests().size() > sent; }));
  // The request ends in player, x, y, kind and prisoners: player 2 at (7, 7), kind 1 for a stone,
  // one prisoner. The tail is 13 characters long because these numbers have one digit.
  EXPECT_EQ(lastRequest().substr(lastRequest().size() - 13), ",2,7,7,1,1).\n") << "black sends its prisoner";
}

TEST_F(FlowFixture, NewGameWhileTheComputerThinksWaitsAndDropsTheAnswer) {
  rules.computerMoves = {{4, 4}};
  rules.holdComputer(true);
  startGame(4);
  ASSERT_TRUE(runUntil(flow, [&] { return count("servidor_pede_jogada") == 1; }));
  // The answer to the held request is still due on the link, so the new game stays in Starting and
  // sends nothing until that answer has come.
  flow.startGameFromMenu(kHumansMode);
  for (int i = 0; i < 50; ++i) runFrame(flow);
  EXPECT_EQ(count("servidor_inicializa"), 1u) << "the link is busy";
  EXPECT_EQ(s.phase, (GamePhase{Phase::Starting, Waiting::Link}));
  // Releasing the answer frees the link. The stone at (4, 4) belongs to the game that was left, so
  // it must reach neither the new board nor a judging request.
  rules.holdComputer(false);
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  EXPECT_EQ(server.requestNames(),
            (std::vector<std::string>{"servidor_inicializa", "servidor_pede_jogada", "servidor_inicializa"}));
  EXPECT_EQ(liveRows(flow), kEmpty9);
  EXPECT_EQ(s.currentColour, kBlack);
}

TEST_F(FlowFixture, RefusedNewGameDoesNotStallTheNextOne) {
  rules.refuseInit = true;
  s.boardSize = 9;
  flow.startGameFromMenu(kComputersMode);
  // The request can be counted while the phase still waits for the link, so both conditions are
  // needed to know that the client is past sending.
  ASSERT_TRUE(runUntil(flow, [&] {
    return count("servidor_inicializa") == 1 && s.phase != GamePhase{Phase::Starting, Waiting::Link};
  }));
  // Without these frames the check below could hold merely because the refusal had not been read
  // yet.
  for (int i = 0; i < 20; ++i) runFrame(flow);
  EXPECT_FALSE(showsGame(s.phase)) << "still starting";
  rules.refuseInit = false;
  flow.startGameFromMenu(kComputersMode);
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
  EXPECT_EQ(count("servidor_inicializa"), 2u);
}

// Once the title stayed on "A LIGAR AO SERVIDOR..." for good.
TEST_F(FlowFixture, ANewGameAnsweredWithAnErrorOrGarbageShowsTheServerBoxWithTheAnswer) {
  // The box quotes the reply without its line break and with control characters as they came. A
  // long reply is cut: 3000 letters end as 77 and an ellipsis.
  const struct {
    std::string reply;
    std::string quoted;  // in the box's text
  } cases[] = {
      {"servidor_inicializa_erro.\n", "«servidor_inicializa_erro.»"},
      {"~~~\x1b[2J.\n", "«~~~\x1b[2J.»"},
      {std::string(3000, 'z') + "\n", "«" + std::string(77, 'z') + "…»"},
  };
  for (const auto& c : cases) {
    rules.initReply = c.reply;
    s.boardSize = 9;
    flow.startGameFromMenu(kComputersMode);
    FrameStatus status = FrameStatus::Running;
    // Choosing a game hides the menu, so a shown menu means the attempt is over. If it came back
    // without a reported failure, the loop would end with Running and the status check would fail.
    for (int i = 0; i < 2000 && status == FrameStatus::Running && !s.menuShown; ++i) {
      status = runFrame(flow);
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(status, FrameStatus::ServerRefused) << c.reply;
    EXPECT_EQ(flow.serverFailure(), "O servidor não começou a partida e respondeu " + c.quoted);
    EXPECT_TRUE(s.menuShown) << "the title menu follows";
    EXPECT_EQ(s.phase, (GamePhase{Phase::Title, Waiting::Nothing}));
  }
  rules.initReply.reset();
  flow.startGameFromMenu(kComputersMode);
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); })) << "the next game starts";
}

TEST_F(FlowFixture, TimeLimitForcesPassesAndTwoPassesEndPlay) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  play(3, 3);
  EXPECT_EQ(flow.clock().leftSeconds(client.clock), s.timeLimit) << "the clock counts down from the limit";
  client.clock += s.timeLimit;
  for (int i = 0; i < 10; ++i) runFrame(flow);
  EXPECT_TRUE(awaitsHumanMove(s.phase)) << "exactly the limit is not over it";
  EXPECT_EQ(flow.hudLine().at(client.clock), nullptr);
  client.clock += 1;
  // The wait names black's turn too, since white's own turn would satisfy awaitsHumanMove() before
  // the forced pass was sent.
  ASSERT_TRUE(runUntil(flow, [&] { return s.currentColour == kBlack && awaitsHumanMove(s.phase); }));
  EXPECT_EQ(lastRequest().substr(lastRequest().size() - 13), ",1,3,3,2,0).\n")
      << "white passes, sending the point of the move before";
  ASSERT_NE(flow.hudLine().at(client.clock), nullptr) << "the HUD says why white passed";
  EXPECT_EQ(flow.hudLine().at(client.clock), &labels::kTimeUp);
  EXPECT_FALSE(playEnded(s.phase)) << "one pass does not end play";
  EXPECT_EQ(turnStart(), client.clock);
  // This pass is made by hand and the one before it by the clock; together they still count as two
  // in a row.
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return playEnded(s.phase); }));
  EXPECT_TRUE(awaitsMark(s.phase));
  EXPECT_FALSE(awaitsHumanMove(s.phase));
  EXPECT_EQ(flow.history().size(), 5u) << "the second pass stays on the live record";
  const size_t judged = count("servidor_jogada_valida");
  client.clock += 10000;
  for (int i = 0; i < 10; ++i) runFrame(flow);
  EXPECT_EQ(count("servidor_jogada_valida"), judged) << "no clock while marking";
  EXPECT_TRUE(awaitsMark(s.phase));
}

TEST_F(FlowFixture, AHumanWhoseTimeRunsOutLosesAndTheResultShows) {
  // 60 seconds for a colour's whole game. Black uses 45 and has 15 left, white uses exactly 60 and
  // may still move, and black's next 16 are one too many.
  s.clock = ClockChoice{ClockKind::Absolute, 60};
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  client.clock += 45;
  play(3, 3);
  EXPECT_EQ(flow.clock().reading(kBlack, client.clock), (ClockReading{false, 15, 0, false}));
  client.clock += 60;
  for (int i = 0; i < 10; ++i) runFrame(flow);
  ASSERT_TRUE(awaitsHumanMove(s.phase)) << "white's last second is still in time";
  play(4, 4);
  client.clock += 16;
  ASSERT_TRUE(runUntil(flow, [&] { return scoreCame(s.phase); }));
  EXPECT_EQ(s.timeLoser, kBlack);
  EXPECT_EQ(flow.recorder().record().result, "W+T");
  EXPECT_EQ(count("servidor_pontuacao"), 0u) << "nothing is counted";
  const HudModel hud = hudModelOf(s, flow.history(), flow.score());
  ASSERT_TRUE(hud.scoreTable);
  ASSERT_FALSE(hud.tableTexts.empty());
  const Label result = labelAsWritten("Brancas ganham por tempo");
  EXPECT_TRUE(hud.tableTexts.front().text.count == result.count &&
              hud.tableTexts.front().text.codes == result.codes);
  // A new game starts with both clocks whole and nobody's loss.
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(s.timeLoser, -1);
  EXPECT_EQ(flow.clock().reading(kWhite, client.clock), (ClockReading{false, 60, 0, false}));
}

TEST_F(FlowFixture, TimeInTheMenuDoesNotCount) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  // The turn owns just these 500 seconds. Frames run during the pause as well, and a clock that
  // counted it would read 1500.
  client.clock += 500;
  flow.pause();
  client.clock += 1000;
  for (int i = 0; i < 10; ++i) runFrame(flow);
  flow.resume();
  for (int i = 0; i < 10; ++i) runFrame(flow);
  EXPECT_TRUE(awaitsHumanMove(s.phase));
  EXPECT_EQ(client.clock - turnStart(), 500);
  EXPECT_EQ(count("servidor_jogada_valida"), 0u);
}

TEST_F(FlowFixture, MarkingScoringAndReplay) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  play(2, 1);
  play(1, 1);
  play(1, 2);  // captures (1, 1)
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return playEnded(s.phase); }));

  const size_t asked = server.requests().size();
  flow.requestMark(5, 5);
  EXPECT_EQ(server.requests().size(), asked) << "an empty point marks nothing";
  EXPECT_TRUE(awaitsMark(s.phase));
  flow.requestMark(2, 1);
  EXPECT_FALSE(awaitsMark(s.phase));
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsMark(s.phase); }));
  // A marked stone shows in lower case. The stone at (1, 2) touches it only diagonally, so it is a
  // group of its own and stays unmarked.
  EXPECT_EQ(liveRows(flow).substr(0, 20), "+x+++++++\nX++++++++\n");

  flow.requestScore();
  ASSERT_TRUE(runUntil(flow, [&] { return scoreCame(s.phase); }));
  EXPECT_EQ(flow.score().whiteTotal, 46);
  EXPECT_EQ(flow.score().blackTotal, 38);

  std::vector<BoardState> records;
  for (size_t i = 0; i < flow.history().size(); ++i) records.push_back(flow.history()[i]);
  flow.startReplay();
  std::vector<int> shown;
  ASSERT_TRUE(runUntil(flow, [&] {
    // An index can stay for many frames, so it is noted when it differs from the last one noted.
    // The bound leaves out an index past the last record.
    const bool recordShown =
        (s.phase.phase == Phase::Replay) && s.replayIndex < static_cast<int>(flow.history().size());
    if (recordShown && (shown.empty() || shown.back() != s.replayIndex)) shown.push_back(s.replayIndex);
    return s.phase.phase != Phase::Replay;
  }));
  // Replay runs from the first move to the live record: three stones at 2 to 4, white's pass at 5
  // and the live record at 6. The second pass has no record of its own.
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(s.replayIndex, 2);
  EXPECT_TRUE(scoreCame(s.phase));
  ASSERT_EQ(flow.history().size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(flow.history()[i].board, records[i].board) << "record " << i;
    EXPECT_EQ(flow.history()[i].animationBoard, records[i].animationBoard) << "record " << i;
  }
}

// Undo while the groups are marked: play goes on at a human's turn, the
// marks dropped. Each human places one stone (black at 3,3, white at 7,3)
// and then passes; the computer plays 7,7 and then passes.
TEST(FlowUndoAfterTwoPasses, PlayGoesOnAtAHumansTurnWithoutTheMarks) {
  // A case plays two stones and two passes, moves 1 to 4. With a human black against the computer,
  // moves 4 and 3 go and black plays move 3. In the other two, move 4 was a human's, so it goes
  // alone and white plays move 4 again.
  const struct {
    const char* name;
    int mode;
    Point marked;
    int toMove;
    int moveNumber;  // of the move to be played now
    uint8_t computerStone;
  } cases[] = {
      // The computer passed second: its pass and the human's go.
      {"human black, computer white", kHumanComputerMode, {3, 3}, kBlack, 3, kWhiteCell},
      // The human passed second: only that pass goes.
      {"computer black, human white", kComputerHumanMode, {7, 3}, kWhite, 4, kBlackCell},
      {"two humans: the second to pass", kHumansMode, {3, 3}, kWhite, 4, kEmptyCell},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRules rules;
    rules.computerMoves = {{7, 7}};
    FakeServer server(rules.handler());
    Client client(server.port());
    GameFlow& flow = client.flow;
    const ClientState& s = flow.state();
    ASSERT_TRUE(testing::startGame(flow, c.mode, 9));
    bool placed[2] = {false, false};
    for (int turn = 0; turn < 8 && !awaitsMark(s.phase); ++turn) {
      ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase) || awaitsMark(s.phase); }));
      if (awaitsMark(s.phase)) break;
      const int colour = s.currentColour;
      if (placed[colour]) {
        flow.pass();
      } else {
        flow.queueMove(colour == kBlack ? 3 : 7, 3, kStoneMove);
        placed[colour] = true;
      }
    }
    ASSERT_TRUE(awaitsMark(s.phase));
    flow.requestMark(c.marked.x, c.marked.y);
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsMark(s.phase); }));
    // A mark must be on the board first, or finding none after the undo would prove nothing.
    ASSERT_NE(liveRows(flow).find_first_of("xo"), std::string::npos) << liveRows(flow);
    const size_t asked = server.requests().size();

    flow.undo();
    EXPECT_TRUE(awaitsHumanMove(s.phase));
    EXPECT_EQ(s.currentColour, c.toMove);
    EXPECT_EQ(flow.history().live().moveNumber, c.moveNumber);
    // The live record follows kFirstMove leading records and one for each earlier move: with move
    // 3 to play that is 2 + 2 + 1 = 5.
    EXPECT_EQ(flow.history().size(), GameHistory::kFirstMove + static_cast<size_t>(c.moveNumber));
    EXPECT_EQ(flow.recorder().record().moveCount(), static_cast<size_t>(c.moveNumber - 1));
    EXPECT_EQ(liveRows(flow).find_first_of("xo"), std::string::npos) << liveRows(flow);
    EXPECT_EQ(wire::cellAt(flow.history().live().board, 7, 7), c.computerStone);
    EXPECT_EQ(server.requests().size(), asked) << "undo asks nothing";

    // The next stone is judged on the board without the marks.
    flow.queueMove(5, 5, kStoneMove);
    ASSERT_TRUE(runUntil(flow, [&] { return server.requests().size() > asked; }));
    const std::string sent = server.requests()[asked];
    EXPECT_EQ(sent.rfind("servidor_jogada_valida(", 0), 0u) << sent;
    // Cuts at the last bracket, where the boards end, since a 3 or 4 among the numbers after them
    // would be no mark.
    const std::string boards = sent.substr(0, sent.rfind(']'));
    EXPECT_EQ(boards.find_first_of("34"), std::string::npos) << "a dead mark in a board: " << sent;
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase) || playEnded(s.phase); }));
    EXPECT_EQ(wire::cellAt(flow.history().live().board, 5, 5), c.toMove == kBlack ? kBlackCell : kWhiteCell);
  }
}

TEST_F(FlowFixture, NewGameAfterTheScoreStarts) {
  startGame(3);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return playEnded(s.phase); }));
  flow.requestScore();
  ASSERT_TRUE(runUntil(flow, [&] { return scoreCame(s.phase); }));
  flow.pause();
  flow.resign();
  flow.startGameFromMenu(kComputersMode);
  // Choosing a game leaves the old phase at once, so the counted game cannot satisfy this wait.
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
  EXPECT_EQ(count("servidor_inicializa"), 2u);
  EXPECT_FALSE(playEnded(s.phase));
  EXPECT_FALSE(scoreCame(s.phase));
}

TEST(FlowWithoutServer, NoServerIsNoticedWhenAGameStarts) {
  Client client(unusedPort());
  ClientState& s = client.flow.state();
  // The link works in a thread of its own. Waiting for its end, up to 10000 sleeps of 1 ms, keeps
  // the checks below from depending on timing.
  for (int i = 0; i < 10000 && !client.flow.link().threadEnded(); ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(client.flow.link().threadEnded());
  EXPECT_EQ(client.flow.link().exitCode(), LinkExit::NoConnection);
  // An ended link is no error while the menu is up; the first frame after a game is chosen reports
  // it.
  EXPECT_EQ(runFrame(client.flow), FrameStatus::Running) << "the menu works";
  client.flow.startGameFromMenu(kHumansMode);
  EXPECT_FALSE(s.menuShown);
  EXPECT_TRUE(settingUp(s.phase));
  EXPECT_EQ(client.flow.frameUpdate(), FrameStatus::ServerLost);
  EXPECT_FALSE(settingUp(s.phase)) << "the frame under the box does not say it connects";
}

// Runs frames without any input until the flow reports the lost server;
// false when it did not within `limit`.
bool lostWithoutInput(GameFlow& flow, std::chrono::milliseconds limit) {
  // The time limit is what ends a fruitless wait: a million sleeps of 50 microseconds take at
  // least 50 seconds, longer than the 10 the tests give. A steady clock does not jump when the
  // system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (int i = 0; i < 1000000 && std::chrono::steady_clock::now() < deadline; ++i) {
    if (runFrame(flow) == FrameStatus::ServerLost) return true;
    std::this_thread::sleep_for(50us);
  }
  return false;
}

TEST(FlowWithoutServer, ServerClosingOnAHumanTurnIsNoticedWithoutAClick) {
  FakeRules rules;
  FakeServer server(rules.handler());
  server.closeAfter(1);  // after the InitGame reply
  Client client(server.port());
  GameFlow& flow = client.flow;
  ASSERT_TRUE(startGame(flow, kHumansMode, 9));
  EXPECT_TRUE(lostWithoutInput(flow, 10s));
  EXPECT_EQ(flow.link().exitCode(), LinkExit::Lost);
  EXPECT_EQ(liveRows(flow), kEmpty9);
}

TEST(FlowWithoutServer, ServerClosingWhileAComputerThinksIsNoticedAtOnce) {
  FakeRules rules;
  rules.computerMoves = {{3, 3}, {5, 5}};
  // The server goes away instead of answering the second AskMove.
  int asked = 0;
  FakeServer server([&](const std::string& request) -> std::optional<std::string> {
    // && stops at other names, so `asked` counts this request alone.
    if (request.rfind("servidor_pede_jogada", 0) == 0 && ++asked == 2) return std::nullopt;
    return rules.answer(request);
  });
  Client client(server.port());
  GameFlow& flow = client.flow;
  ASSERT_TRUE(startGame(flow, kComputersMode, 9));
  EXPECT_TRUE(lostWithoutInput(flow, 10s));
  EXPECT_EQ(flow.link().exitCode(), LinkExit::Lost);
  // The request left without an answer is listed too, because it did arrive.
  EXPECT_EQ(server.requestNames(),
            (std::vector<std::string>{"servidor_inicializa", "servidor_pede_jogada", "servidor_jogada_valida",
                                      "servidor_pede_jogada"}));
}

}  // namespace
}  // namespace korvo::app
