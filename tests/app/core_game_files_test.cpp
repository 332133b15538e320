// Games kept and opened against the real korvo_server: the file a played
// game leaves, a file's game judged move by move, stepped through and
// continued, and a move the rules refuse.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/core/game_choice.h"
#include "client/app/core/settings.h"
#include "core_support.h"
#include "sgf/file_io.h"
#include "sgf/reader.h"
#include "tests/sgf/gnugo_session.h"

namespace korvo::app {
namespace {

using namespace korvo::app::testing;
namespace fs = std::filesystem;

// Gives each test its own server process and an empty data folder. A Client made in a test body is
// destroyed before the fixture, and so before the server it talks to.
struct GameFiles : ::testing::Test {
  std::unique_ptr<ServerProcess> server;
  fs::path data;
  // Empty when the variable was unset or empty before the test.
  std::string oldData;

  void SetUp() override {
    if (ServerProcess::binary().empty()) GTEST_SKIP() << "korvo_server has not been built";
    data = fs::temp_directory_path() / ("korvo_game_files_test_" + std::to_string(::getpid()));
    fs::remove_all(data);
    // Saved before the variable is changed. The change has to come before a test plays a game,
    // because the recorder's path is expected under this folder.
    oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    server = std::make_unique<ServerProcess>();
    ASSERT_TRUE(server->ready()) << "korvo_server did not start listening (is port 60001 taken?)";
  }
  void TearDown() override {
    if (!oldData.empty()) ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    fs::remove_all(data);
  }

  // The kept game, read back.
  static sgf::GameRecord kept(const GameFlow& flow) {
    // Reads the disk on each call, so a test sees what has been written by that moment and not
    // what the flow holds in memory.
    const sgf::FileResult file = sgf::readFile(flow.recorder().path());
    EXPECT_TRUE(file.ok) << file.reason;
    const sgf::ReadResult read = sgf::readGame(file.text);
    EXPECT_TRUE(read.ok()) << read.error.message() << "\n" << file.text;
    // The EXPECT above does not end the test, so a failed read goes on with an empty record
    // instead of reading an empty optional.
    return read.record.value_or(sgf::GameRecord{});
  }
  // Writes the moves as B2,1 W5,5 with a dash for a pass and a blank after each one, the last
  // included. Setup steps do not appear, so tests check those separately.
  static std::string moves(const sgf::GameRecord& r) {
    std::string out;
    for (const sgf::Move& m : r.moves()) {
      out += m.colour == sgf::Colour::Black ? "B" : "W";
      out += m.point ? std::to_string(m.point->x) + "," + std::to_string(m.point->y) : "-";
      out += " ";
    }
    return out;
  }
};

TEST_F(GameFiles, PlayedGameIsKeptMoveByMoveToItsCount) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  ASSERT_TRUE(startGame(flow, kHumansMode, 9));
  ASSERT_TRUE(runUntilHumanTurn(flow));
  ASSERT_FALSE(flow.recorder().path().empty());
  // rfind with position 0 can match only at the start, which makes this a test for the path's
  // prefix.
  EXPECT_EQ(flow.recorder().path().rfind((data / "korvo/partidas/").string(), 0), 0u)
      << flow.recorder().path();
  EXPECT_EQ(kept(flow).blackPlayer, "Humano");
  EXPECT_EQ(kept(flow).size, 9);

  const Point stones[] = {{2, 1}, {5, 5}, {9, 9}};
  for (const Point p : stones) {
    flow.queueMove(p.x, p.y, kStoneMove);
    // queueMove only hands the move over; the flow has to run until the phase asks for a human
    // move again before the next stone or a look at the file.
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  }
  EXPECT_EQ(moves(kept(flow)), "B2,1 W5,5 B9,9 ");
  flow.undo();  // both human: one move back, and black moves again
  EXPECT_EQ(moves(kept(flow)), "B2,1 W5,5 ");
  // White in the corner, black takes it.
  for (const Point p : {Point{7, 7}, Point{1, 1}, Point{1, 2}}) {
    flow.queueMove(p.x, p.y, kStoneMove);
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  }
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  // The second pass in a row ends the play. The file has both passes by then but no result, which
  // comes with the count.
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return playEnded(s.phase); }));
  EXPECT_EQ(moves(kept(flow)), "B2,1 W5,5 B7,7 W1,1 B1,2 W- B- ");
  EXPECT_TRUE(kept(flow).result.empty());
  // Marks the white stone left on the board as dead, so that its point counts for black.
  flow.requestMark(5, 5);
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsMark(s.phase); }));
  flow.requestScore();
  ASSERT_TRUE(runUntil(flow, [&] { return scoreCame(s.phase); }));
  const sgf::GameRecord done = kept(flow);
  const wire::ScoreReport& score = flow.score();
  ASSERT_GT(score.blackTotal, score.whiteTotal);
  // The totals are whole numbers and the result lies half a point below their difference: a lead
  // of 10 is written B+9.5. The check above makes sure that black leads, which this text takes for
  // granted.
  EXPECT_EQ(done.result, "B+" + std::to_string(score.blackTotal - score.whiteTotal - 1) + ".5");
  // Every empty point is black's, the dead white stone's among them.
  EXPECT_EQ(done.blackTerritory.size(), 78u);
  EXPECT_EQ(static_cast<int>(done.blackTerritory.size()), score.blackTerritory);
  EXPECT_NE(std::find(done.blackTerritory.begin(), done.blackTerritory.end(), sgf::Point{5, 5}),
            done.blackTerritory.end());
  EXPECT_TRUE(done.whiteTerritory.empty());
}

// The result has to reach the file without passes or a count, straight from the resignation.
TEST_F(GameFiles, ResignationIsKept) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ASSERT_TRUE(startGame(flow, kHumanComputerMode, 9));
  ASSERT_TRUE(runUntilHumanTurn(flow));
  flow.pause();
  flow.resign();
  EXPECT_EQ(kept(flow).result, "W+R") << "the human, black, resigned";
}

// The game several tests open: a white setup stone at 9,1, then five moves of which the third
// captures in the corner and the fourth is a pass. The setup is step 0, so the index of a step is
// also its move number; tests that change a step rely on this.
sgf::GameRecord cornerGame() {
  sgf::GameRecord g;
  g.size = 9;
  using sgf::Colour;
  g.steps = {sgf::Setup{.white = {{9, 1}}},
             sgf::Move{Colour::Black, sgf::Point{2, 1}, {}},
             sgf::Move{Colour::White, sgf::Point{1, 1}, {}},
             sgf::Move{Colour::Black, sgf::Point{1, 2}, {}},
             sgf::Move{Colour::White, std::nullopt, {}},
             sgf::Move{Colour::Black, sgf::Point{8, 1}, {}}};
  return g;
}

TEST_F(GameFiles, OpenedGameIsJudgedSteppedAndContinued) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  s.menuShown = true;
  flow.openReview(cornerGame());
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
  ASSERT_TRUE(reviewing(s.phase));
  // The start and one position for each of the five moves, the pass included.
  EXPECT_EQ(flow.review().positions.size(), 6u);
  // reviewIndex counts in the history, where the start position sits at kFirstMove; move n is at
  // kFirstMove + n.
  EXPECT_EQ(s.reviewIndex, static_cast<int>(GameHistory::kFirstMove) + 5) << "opens at the last position";
  EXPECT_FALSE(awaitsHumanMove(s.phase));
  // Looks reviewIndex up again on each call, so it follows the steps made between the checks.
  const auto shown = [&] { return flow.history()[static_cast<size_t>(s.reviewIndex)]; };
  EXPECT_EQ(shown().whiteCaptured, 1) << "the corner stone taken by Korvo's rules";
  EXPECT_EQ(wire::cellAt(shown().board, 1, 1), kEmptyCell);
  EXPECT_EQ(wire::cellAt(shown().board, 9, 1), kWhiteCell) << "the setup stone";
  EXPECT_EQ(s.currentColour, kWhite);

  flow.showReviewStart();
  EXPECT_EQ(shown().moveNumber, 0);
  EXPECT_EQ(s.currentColour, kBlack);
  flow.stepReview(-1);
  EXPECT_EQ(shown().moveNumber, 0) << "stays at the start";
  // Two moves on, the white stone stands in the corner; the next step plays black's 1,2 and takes
  // it.
  flow.stepReview(2);
  EXPECT_EQ(wire::cellAt(shown().board, 1, 1), kWhiteCell);
  EXPECT_EQ(shown().whiteCaptured, 0);
  flow.stepReview(1);
  EXPECT_EQ(shown().whiteCaptured, 1);
  flow.showReviewEnd();
  flow.stepReview(1);
  EXPECT_EQ(shown().moveNumber, 5) << "stays at the end";

  // Continue from after the capture (three moves): white to move.
  flow.showReviewStart();
  flow.stepReview(3);
  const std::string firstFile = flow.recorder().path();
  EXPECT_TRUE(firstFile.empty()) << "looking at a game keeps no file";
  flow.startGameFromMenu(kHumansMode);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_FALSE(reviewing(s.phase));
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_EQ(flow.history().live().whiteCaptured, 1);
  // The live number is 4 after three moves, while the review above showed 5 after five: the two
  // are not counted alike.
  EXPECT_EQ(flow.history().live().moveNumber, 4);
  // The first nine signs are row 1 and the tenth its line end: the corner is empty again, black is
  // on 2,1 and the setup stone on 9,1.
  EXPECT_EQ(liveRows(flow).substr(0, 10), "+X++++++O\n");
  EXPECT_EQ(moves(kept(flow)), "B2,1 W1,1 B1,2 ") << "the record so far, in a new file";
  EXPECT_EQ(std::get<sgf::Setup>(kept(flow).steps.front()).white, (std::vector<sgf::Point>{{9, 1}}));
  // White back into the corner would have no liberty: the rules refuse it.
  flow.queueMove(1, 1, kStoneMove);
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  // After a refusal the phase asks for a human move just as after a legal one; the unchanged
  // colour tells the two apart. That is why the next wait also asks for black's turn.
  EXPECT_EQ(s.currentColour, kWhite);
  flow.queueMove(5, 5, kStoneMove);
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase) && s.currentColour == kBlack; }));
  EXPECT_EQ(moves(kept(flow)), "B2,1 W1,1 B1,2 W5,5 ");
  // Undo reaches back into the file's moves.
  flow.undo();
  // The first undo removes W5,5, the second the capturing B1,2, which puts the corner stone back
  // and returns the count of captures to 0.
  flow.undo();
  EXPECT_EQ(moves(kept(flow)), "B2,1 W1,1 ");
  EXPECT_EQ(flow.history().live().whiteCaptured, 0);
}

TEST_F(GameFiles, MovesAroundSetupAreJudgedFromThePositionItMakes) {
  // Stones set up after the first move: black's next move captures a white
  // stone placed in the corner, and white plays where AE emptied the point
  // of black's first stone.
  sgf::GameRecord g;
  g.size = 9;
  using sgf::Colour;
  // Three moves with a setup after each. The captured stone and the point white plays on both
  // depend on a setup, so judging the moves alone would give another result.
  g.steps = {sgf::Move{Colour::Black, sgf::Point{5, 5}, {}},
             sgf::Setup{.black = {{2, 1}}, .white = {{1, 1}}, .toPlay = Colour::Black},
             sgf::Move{Colour::Black, sgf::Point{1, 2}, {}},
             sgf::Setup{.empty = {{5, 5}}},
             sgf::Move{Colour::White, sgf::Point{5, 5}, {}},
             sgf::Setup{.empty = {{1, 2}}}};
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  flow.openReview(g);
  // Waits on what the flow keeps, not on one frame's status: a failure
  // leaves the title menu and its reason behind, whichever frame saw it.
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase) || s.menuShown; }));
  ASSERT_FALSE(s.menuShown) << flow.serverFailure() << flow.engineFailure();
  EXPECT_EQ(flow.review().refusedMove, "") << "every move is judged legal";
  const std::vector<ReviewPosition>& p = flow.review().positions;
  // A setup adds no position of its own: it belongs to the one of the move before it. Three moves
  // and the start make four, and the check guards the indexes below.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(wire::cellAt(p[1].board, 1, 1), kWhiteCell) << "the setup after the first move";
  EXPECT_EQ(wire::cellAt(p[2].board, 1, 1), kEmptyCell) << "taken by black's move";
  EXPECT_EQ(p[2].whiteCaptured, 1);
  EXPECT_EQ(wire::cellAt(p[3].board, 5, 5), kWhiteCell);
  EXPECT_EQ(wire::cellAt(p[3].board, 1, 2), kEmptyCell) << "the last node's AE";
  EXPECT_EQ(s.currentColour, kBlack);
  flow.showReviewStart();
  flow.stepReview(1);
  // By alternation white would follow black's first move; the setup's toPlay overrides that.
  EXPECT_EQ(s.currentColour, kBlack) << "PL after the first move";
}

TEST_F(GameFiles, LongGameIsJudgedToItsEnd) {
  // Black fills rows 2, 4 and 6, white rows 18, 16 and 14: no capture.
  sgf::GameRecord g;
  // Three rows of 19 points for each colour make 114 moves. Black and white alternate within the
  // loop, so each move is also played in turn.
  for (int row = 0; row < 3; ++row)
    for (int x = 1; x <= 19; ++x) {
      g.addMove({sgf::Colour::Black, sgf::Point{x, 2 + 2 * row}, {}});
      g.addMove({sgf::Colour::White, sgf::Point{x, 18 - 2 * row}, {}});
    }
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  flow.openReview(g);
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
  ASSERT_EQ(flow.review().positions.size(), g.moveCount() + 1);
  const BoardState& end = flow.history()[static_cast<size_t>(s.reviewIndex)];
  EXPECT_EQ(end.moveNumber, 114);
  // Each move holds a point, as the game has no passes, and with no captures each stone must still
  // be on the board at the end.
  for (const sgf::Move& m : g.moves())
    EXPECT_EQ(wire::cellAt(end.board, m.point->x, m.point->y),
              m.colour == sgf::Colour::Black ? kBlackCell : kWhiteCell);
}

TEST_F(GameFiles, FileOpensUpToTheMoveTheRulesRefuse) {
  struct Case {
    size_t step;  // of cornerGame's steps, made to play on black's first stone
    sgf::Colour colour;
    // One more than the number of moves accepted: a refusal at move 4 leaves the start and three
    // moves.
    size_t viewable;  // positions, the start included
    const char* line;
  };
  // The board letters skip I, so column 9 is J, and rows count from the bottom, so y 1 on a 9 x 9
  // board is row 9: point 2,1 reads B9 and 9,1 reads J9.
  const Case cases[] = {
      {4, sgf::Colour::White, 4, "jogada 4 (W B9) recusada pelas regras do Korvo"},
      {1, sgf::Colour::Black, 1, "jogada 1 (B J9) recusada pelas regras do Korvo"},  // on the setup stone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new client for each case, so nothing of the game before carries over; the server is
    // shared.
    Client client(ServerLink::kPort);
    GameFlow& flow = client.flow;
    ClientState& s = flow.state();
    sgf::GameRecord g = cornerGame();
    sgf::Move& refused = std::get<sgf::Move>(g.steps[c.step]);
    refused.colour = c.colour;
    // Either way the point is taken: 9,1 by the setup stone from the start, 2,1 by black's first
    // move.
    refused.point = c.step == 1 ? sgf::Point{9, 1} : sgf::Point{2, 1};
    flow.openReview(g);
    ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
    ASSERT_TRUE(reviewing(s.phase));
    EXPECT_EQ(flow.review().refusedMove, c.line);
    ASSERT_EQ(flow.review().positions.size(), c.viewable);
    // Counts from the start position, so 0 is the start and n the position after move n.
    const auto shown = [&] { return static_cast<size_t>(s.reviewIndex) - GameHistory::kFirstMove; };
    EXPECT_EQ(shown(), c.viewable - 1) << "opens at the move before the refused one";
    flow.stepReview(1);
    EXPECT_EQ(shown(), c.viewable - 1) << "the refused move is not shown";
    flow.showReviewStart();
    EXPECT_EQ(shown(), 0u);
    // Left, a game from the menu afterwards is an ordinary one.
    flow.leaveReview();
    EXPECT_TRUE(s.menuShown);
    EXPECT_FALSE(showsGame(s.phase));
    ASSERT_TRUE(startGame(flow, kHumansMode, 9));
    ASSERT_TRUE(runUntilHumanTurn(flow));
    // The history has the size of a game with no moves, so none of the opened file's positions
    // remain.
    EXPECT_EQ(flow.history().size(), GameHistory::kEmptySize);
    EXPECT_EQ(s.currentColour, kBlack);
  }
}

TEST_F(GameFiles, OpenedFileLeavesThePlayersBoardSizeInTheSettings) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  ASSERT_EQ(s.boardSize, 19);
  flow.openReview(cornerGame());
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
  EXPECT_EQ(s.boardSize, 9) << "the file's board shows";
  // The settings must give the player's own size while the file's is on the board; otherwise
  // saving them during a review would change the player's choice.
  EXPECT_EQ(settingsOf(s, kKorvoName).boardSize, 19);
  // Continued, the game keeps the file's size; a new game from the title
  // menu afterwards has the player's again.
  flow.startGameFromMenu(kHumansMode);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(s.boardSize, 9);
  EXPECT_EQ(settingsOf(s, kKorvoName).boardSize, 19);
  flow.pause();
  flow.resign();
  flow.startGameFromMenu(kHumansMode);
  // Checked without running the flow: the size must be back as soon as the new game is asked for.
  EXPECT_EQ(s.boardSize, 19);
  flow.openReview(cornerGame());
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
  flow.leaveReview();
  EXPECT_EQ(s.boardSize, 19) << "leaving the file";
  // Zero again once the player's size has been restored.
  EXPECT_EQ(s.keptBoardSize, 0);
}

}  // namespace
}  // namespace korvo::app

namespace korvo::app {
namespace {

// Puts the words in a fixed order, so that a comparison does not depend on the order GNU Go lists
// stones in. The order is that of text, which puts D10 before D4.
std::string sortedWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  std::sort(words.begin(), words.end());
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// A handicap game's file: HA, the stones in the root's AB, the komi chosen
// and White's first move; GNU Go reads the same stones, komi and turn, and
// the file opened and continued keeps them.
TEST_F(GameFiles, HandicapGameFileKeepsItsStonesAndKomiForGnuGoAndForKorvo) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  chooseHandicap(s, 3);
  // Komi is chosen in half points: -5 is the -2.5 that the file carries.
  chooseKomi(s, -5);
  ASSERT_TRUE(startGame(flow, kHumansMode, 13));
  ASSERT_TRUE(runUntilHumanTurn(flow));
  // The handicap stones are black's, so white plays the first of these and black the second.
  for (const Point p : {Point{5, 4}, Point{6, 6}}) {
    flow.queueMove(p.x, p.y, kStoneMove);
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  }
  const std::string path = flow.recorder().path();
  const sgf::FileResult file = sgf::readFile(path);
  ASSERT_TRUE(file.ok);
  EXPECT_NE(file.text.find("KM[-2.5]"), std::string::npos) << file.text;
  // SGF letters count from the top left: dj is column 4, row 10, which GNU Go calls D4 on 13 rows.
  // Likewise jd is K10 and dd is D10, and white's ed is E10.
  EXPECT_NE(file.text.find("HA[3]AB[dj][jd][dd]\n;W[ed]"), std::string::npos) << file.text;
  const sgf::GameRecord r = kept(flow);
  EXPECT_EQ(r.size, 13);
  EXPECT_EQ(r.handicap, 3);
  EXPECT_EQ(moves(r), "W5,4 B6,6 ");
  ASSERT_TRUE(std::holds_alternative<sgf::Setup>(r.steps.front()));

  const fs::path dir = data / "gnugo";
  fs::create_directories(dir);
  // Without GNU Go the list stays empty and its checks are left out, but the rest of the test
  // still runs.
  const std::vector<std::string> gnu =
      !fs::exists(test::kGnuGo)
          ? std::vector<std::string>{}
          : test::runGnuGo("loadsgf " + path + "\nlist_stones black\nlist_stones white\nget_komi\nloadsgf " +
                               path + " 1\nquit\n",
                           dir);
  if (!gnu.empty()) {
    ASSERT_GE(gnu.size(), 5u);
    // After white's and black's first moves it is white's turn again.
    EXPECT_EQ(gnu[0], "white");
    EXPECT_EQ(sortedWords(gnu[1]), "D10 D4 F8 K10");
    EXPECT_EQ(gnu[2], "E10");
    EXPECT_EQ(gnu[3], "-2.5");
    // The second loadsgf stops before move 1, so this answer comes from the handicap position
    // alone.
    EXPECT_EQ(gnu[4], "white") << "before the first move, White moves";
  }

  // Opened again, its stones and komi show, and a game continued from its
  // start keeps them.
  flow.pause();
  flow.resign();
  // Uses the path saved earlier, because a continued game is written to a new file and the
  // recorder's path changes with it.
  const OpenedGame opened = openGameFile(path);
  ASSERT_TRUE(opened.record) << opened.refusal;
  s.menuShown = true;
  flow.openReview(*opened.record);
  ASSERT_TRUE(runUntil(flow, [&] { return showsGame(s.phase); }));
  flow.showReviewStart();
  EXPECT_EQ(s.currentColour, kWhite);
  // Set after the file is open, so that a komi taken from the player's choice would show up as 13
  // below and not as -5.
  chooseKomi(s, 13);  // the player's komi is not the file's
  flow.startGameFromMenu(kHumansMode);
  ASSERT_TRUE(runUntilHumanTurn(flow));
  EXPECT_EQ(s.currentColour, kWhite);
  EXPECT_EQ(flow.komiHalfPoints(), -5);
  const sgf::GameRecord continued = kept(flow);
  EXPECT_EQ(continued.handicap, 3);
  EXPECT_EQ(continued.komi, -2.5);
  // Continued from the start position, so the file's two moves are left behind while the setup
  // with its three stones is kept.
  EXPECT_EQ(moves(continued), "");
  EXPECT_EQ(std::get<sgf::Setup>(continued.steps.front()).black.size(), 3u);
}

}  // namespace
}  // namespace korvo::app
