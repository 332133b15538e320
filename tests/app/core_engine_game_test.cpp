#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "../engine/engine_support.h"
#include "client/app/core/clock_commands.h"
#include "client/app/core/game_choice.h"
#include "client/app/core/language.h"
#include "client/engine/child_process.h"
#include "client/engine/gtp_session.h"
#include "core_support.h"

namespace korvo::app {
namespace {

using namespace korvo::app::testing;
using engine::testing::EngineLog;
using engine::testing::fakeEngine;
using engine::testing::processGone;
using Words = std::vector<std::string>;

// What an engine is sent before play on a board of 9; played() checks these three and cuts them
// off.
constexpr const char* kSetUp9[] = {"boardsize 9", "clear_board", "komi 6.5"};

// Games on 9 x 9 against the scripted fake engine, judged by the real
// korvo_server on 127.0.0.1:60001.
struct EngineGame : ::testing::Test {
  std::unique_ptr<ServerProcess> server;
  std::unique_ptr<Client> client;
  EngineLog log;
  FrameStatus lastStatus = FrameStatus::Running;

  // A skip or a failed assertion here keeps the test body from running, so the tests may use
  // client without checking it for null.
  void SetUp() override {
    if (ServerProcess::binary().empty()) GTEST_SKIP() << "korvo_server has not been built";
    server = std::make_unique<ServerProcess>();
    ASSERT_TRUE(server->ready()) << "korvo_server did not start listening (is port 60001 taken?)";
    client = std::make_unique<Client>(ServerLink::kPort);
  }
  GameFlow& flow() { return client->flow; }
  ClientState& state() { return client->flow.state(); }

  // Starts a game of `mode` whose computer colours are the fake engine.
  void start(int mode, Words options, int timeLimit = 20) {
    options.insert(options.end(), {"--log", log.path()});
    engine::EngineSpec fake{"FAKE", fakeEngine(options), 0, {}};
    flow().forceEngine(fake);
    state().timeLimit = timeLimit;
    ASSERT_TRUE(startGame(flow(), mode, 9));
  }
  // Runs frames as the window does until `done` (at most 20 s), keeping
  // the last status that was not Running.
  bool until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      const FrameStatus status = runFrame(flow());
      if (status != FrameStatus::Running) lastStatus = status;
      std::this_thread::sleep_for(50us);
    }
    return done();
  }
  bool humanTurn() {
    return until([&] { return awaitsHumanMove(state().phase); });
  }
  void playHuman(int x, int y, int kind = kStoneMove) {
    ASSERT_TRUE(humanTurn());
    flow().queueMove(x, y, kind);
    ASSERT_TRUE(until([&] { return !awaitsHumanMove(state().phase); }));
  }
  // The commands the engine received after its set-up.
  Words played() {
    Words all = log.commands();
    if (all.size() < 3) return all;
    EXPECT_EQ(Words(all.begin(), all.begin() + 3), Words(std::begin(kSetUp9), std::end(kSetUp9)));
    return Words(all.begin() + 3, all.end());
  }
  bool gameOver() {
    return state().menuShown && !showsGame(state().phase) && state().menuScreen == kMainScreen;
  }
};

TEST_F(EngineGame, EngineMovesAreJudgedAndBothSidesAreToldToIt) {
  start(kHumanComputerMode, {"--moves", "E5,pass"});
  playHuman(3, 3);
  ASSERT_TRUE(humanTurn());
  EXPECT_EQ(
      liveRows(flow()),
      "+++++++++\n+++++++++\n++X++++++\n+++++++++\n++++O++++\n+++++++++\n+++++++++\n+++++++++\n+++++++++\n");
  EXPECT_EQ(flow().history().live().moveNumber, 3);
  // A pass each: the play is over; the engine waits while the groups are
  // marked and is told quit when the score comes.
  playHuman(0, 0, kPassMove);
  ASSERT_TRUE(until([&] { return playEnded(state().phase); }));
  EXPECT_FALSE(processGone(log.pid()));
  flow().requestScore();
  ASSERT_TRUE(until([&] { return scoreCame(state().phase); }));
  ASSERT_TRUE(until([&] { return processGone(log.pid()); }));
  EXPECT_EQ(played(), (Words{"play black C7", "genmove white", "play black pass", "genmove white", "quit"}));
}

// Handicap stones are told as the engine knows how (from the top row):
// set_free_handicap where it lists it, else fixed_handicap, else a black
// play per stone; then White, the engine, moves first.
TEST_F(EngineGame, HandicapStonesAreToldTheWayTheEngineLists) {
  struct ListCase {
    const char* lists;
    Words told;
  };
  const ListCase cases[] = {
      {"set_free_handicap,fixed_handicap", {"set_free_handicap C7 G7 C3"}},
      {"fixed_handicap", {"fixed_handicap 3"}},
      {"", {"play black C7", "play black G7", "play black C3"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.lists);
    EngineLog caseLog;
    Words options = {"--moves", "E5", "--log", caseLog.path()};
    if (*c.lists) options.insert(options.end(), {"--lists", c.lists});
    client = std::make_unique<Client>(ServerLink::kPort);
    flow().forceEngine(engine::EngineSpec{"FAKE", fakeEngine(options), 0, {}});
    chooseHandicap(state(), 3);  // and the handicap komi
    ASSERT_TRUE(startGame(flow(), kHumanComputerMode, 9));
    ASSERT_TRUE(humanTurn());
    EXPECT_EQ(wire::cellAt(flow().history().live().board, 5, 5), kWhiteCell) << "White's first move";
    Words expected = {"boardsize 9", "clear_board", "komi 0.5", "list_commands"};
    expected.insert(expected.end(), c.told.begin(), c.told.end());
    expected.push_back("genmove white");
    EXPECT_EQ(caseLog.commands(), expected);
    flow().closeEngines();
  }
}

TEST_F(EngineGame, UndoAfterTwoPassesAsksTheEngineAgain) {
  start(kHumanComputerMode, {"--moves", "E5,pass,F6"});
  playHuman(3, 3);
  playHuman(0, 0, kPassMove);
  ASSERT_TRUE(until([&] { return awaitsMark(state().phase); }));
  // The engine passed last: its pass and the human's both go.
  flow().undo();
  ASSERT_TRUE(humanTurn());
  playHuman(4, 4);
  ASSERT_TRUE(humanTurn());
  EXPECT_EQ(played(), (Words{"play black C7", "genmove white", "play black pass", "genmove white", "undo",
                             "undo", "play black D6", "genmove white"}));
  EXPECT_EQ(wire::cellAt(flow().history().live().board, 6, 4), kWhiteCell)
      << "the engine's F6, not Korvo's move";
}

TEST_F(EngineGame, UndoTakesBackBothMovesInTheEngine) {
  start(kHumanComputerMode, {"--moves", "E5,F6"});
  playHuman(3, 3);
  ASSERT_TRUE(humanTurn());
  // One call takes back the human's stone and the answer, which the engine sees as two undo
  // commands. Its script does not go back: the next genmove gives F6, not E5 again.
  flow().undo();
  EXPECT_EQ(flow().history().size(), GameHistory::kEmptySize);
  playHuman(4, 4);
  ASSERT_TRUE(humanTurn());
  EXPECT_EQ(played(),
            (Words{"play black C7", "genmove white", "undo", "undo", "play black D6", "genmove white"}));
  EXPECT_EQ(wire::cellAt(flow().history().live().board, 6, 4), kWhiteCell) << "F6 is row 4 from the top";
}

TEST_F(EngineGame, UndoOfTheEnginesFirstMoveAsksItAgain) {
  start(kComputerHumanMode, {"--moves", "E5,D4"});
  ASSERT_TRUE(humanTurn());
  // The human has no move to take back here, so the engine's opening stone goes and black is asked
  // again; the script's second move, D4, lands at x = 4, y = 10 - 4 = 6.
  flow().undo();
  ASSERT_TRUE(humanTurn());
  EXPECT_EQ(played(), (Words{"genmove black", "undo", "genmove black"}));
  EXPECT_EQ(wire::cellAt(flow().history().live().board, 4, 6), kBlackCell);
  EXPECT_EQ(wire::cellAt(flow().history().live().board, 5, 5), kEmptyCell);
}

TEST_F(EngineGame, TwoEnginesPlayEachOtherEachToldTheOthersMoves) {
  // One process per colour, both logging to the same file.
  start(kComputersMode, {"--moves", "C3,pass", "--white-moves", "E5,pass"});
  ASSERT_TRUE(until([&] { return playEnded(state().phase); }));
  EXPECT_EQ(
      liveRows(flow()),
      "+++++++++\n+++++++++\n+++++++++\n+++++++++\n++++O++++\n+++++++++\n++X++++++\n+++++++++\n+++++++++\n");
  flow().closeEngines();
  Words commands = log.commands();
  std::sort(commands.begin(), commands.end());
  Words expected = {// black's engine
                    "boardsize 9", "clear_board", "komi 6.5", "genmove black", "play white E5",
                    "genmove black", "play white pass", "quit",
                    // white's engine
                    "boardsize 9", "clear_board", "komi 6.5", "play black C3", "genmove white",
                    "play black pass", "genmove white", "quit"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(commands, expected);
}

TEST_F(EngineGame, ResignationEndsTheGameAsAHumansDoes) {
  start(kHumanComputerMode, {"--moves", "resign"});
  playHuman(3, 3);
  ASSERT_TRUE(until([&] { return gameOver(); }));
  EXPECT_EQ(lastStatus, FrameStatus::Running) << "no error box";
  EXPECT_TRUE(processGone(log.pid()));
  EXPECT_EQ(played().back(), "quit");
  // The game's file: white, the engine, resigned.
  const sgf::GameRecord& record = flow().recorder().record();
  EXPECT_EQ(record.result, "B+R");
  EXPECT_EQ(record.blackPlayer, "Humano");
  EXPECT_EQ(record.whitePlayer, "FAKE");
}

TEST_F(EngineGame, EveryEngineFailureEndsTheGameWithItsReason) {
  struct FailureCase {
    const char* what;
    Words options;
    int timeLimit;
    const char* text;  // a piece of the box's text
  };
  const FailureCase cases[] = {
      {"dies", {"--die-on", "genmove"}, 20, "Motor FAKE: o programa terminou"},
      {"failure answer",
       {"--fail-on", "genmove"},
       20,
       "Motor FAKE: respondeu «? scripted failure» a «genmove white»"},
      {"refuses the human's move", {"--fail-on", "play"}, 20, "a «play black C7»"},
      {"silent", {"--silent-on", "genmove"}, 1, "Motor FAKE: sem resposta a «genmove white» em 1 s"},
      {"move refused by the rules", {"--moves", "C7"}, 20, "Motor FAKE: jogada recusada pelas regras: C7"},
      {"unreadable move", {"--moves", "Z99"}, 20, "resposta inválida «Z99»"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    client = std::make_unique<Client>(ServerLink::kPort);
    EngineLog caseLog;
    Words options = c.options;
    options.insert(options.end(), {"--log", caseLog.path()});
    flow().forceEngine(engine::EngineSpec{"FAKE", fakeEngine(options), 0, {}});
    state().timeLimit = c.timeLimit;
    lastStatus = FrameStatus::Running;
    ASSERT_TRUE(startGame(flow(), kHumanComputerMode, 9));
    playHuman(3, 3);
    ASSERT_TRUE(until([&] { return gameOver(); }));
    EXPECT_EQ(lastStatus, FrameStatus::EngineFailed);
    EXPECT_NE(flow().engineFailure().find(c.text), std::string::npos) << flow().engineFailure();
    EXPECT_TRUE(processGone(caseLog.pid()));
    // The record so far stays (the stone may still be falling), and the
    // game's file has the human's move and no result.
    EXPECT_EQ(wire::cellAt(flow().history().live().board, 3, 3) % kFallingOffset, kBlackCell);
    EXPECT_EQ(flow().recorder().record().moveCount(), 1u);
    EXPECT_EQ(flow().recorder().record().result, "");
  }
}

TEST_F(EngineGame, AnEngineThatCannotStartEndsTheGameAtOnce) {
  flow().forceEngine(engine::EngineSpec{"NENHUM", {"korvo-no-such-engine"}, 0, {}});
  state().boardSize = 9;
  flow().startGameFromMenu(kComputerHumanMode);
  ASSERT_TRUE(until([&] { return gameOver(); }));
  EXPECT_EQ(lastStatus, FrameStatus::EngineFailed);
  EXPECT_EQ(flow().engineFailure(),
            "Motor NENHUM: não arrancou: programa não encontrado: korvo-no-such-engine");
  // In English, the same failure reads so.
  setLanguage(Language::English);
  flow().startGameFromMenu(kComputerHumanMode);
  // Cleared so that the wait below needs a new EngineFailed and is not met by the one from the
  // first attempt.
  lastStatus = FrameStatus::Running;
  ASSERT_TRUE(until([&] { return gameOver() && lastStatus == FrameStatus::EngineFailed; }));
  // The message is read after this and is still English, so its text is made when the failure
  // happens. The language holds for the whole process and has to be put back for later tests.
  setLanguage(Language::Portuguese);
  EXPECT_EQ(flow().engineFailure(), "Engine NENHUM: did not start: program not found: korvo-no-such-engine");
  // A next game starts as ever, though the first one's start may still
  // have been on its way to the server.
  ASSERT_TRUE(startGame(flow(), kHumansMode, 9));
  playHuman(3, 3);
  ASSERT_TRUE(humanTurn());
  EXPECT_EQ(flow().history().live().moveNumber, 2);
}

TEST_F(EngineGame, ANewGameFromTheMenuEndsTheEngineThatIsThinking) {
  start(kHumanComputerMode, {"--silent-on", "genmove"});
  playHuman(3, 3);
  // The two commands are play black C7 and genmove white; the engine stays silent on the second,
  // so it is still thinking when the new game is asked for.
  ASSERT_TRUE(until([&] { return played().size() == 2; }));
  const int first = log.pid();
  flow().startGameFromMenu(kHumansMode);
  ASSERT_TRUE(humanTurn());
  EXPECT_TRUE(processGone(first));
}

// The property `id` of a record's move, or "" without one.
std::string moveProperty(const sgf::Move& move, const std::string& id) {
  for (const sgf::Property& p : move.extra)
    if (p.id == id && !p.rawValues.empty()) return p.rawValues.front();
  return "";
}

TEST_F(EngineGame, TheEngineIsToldItsClockAndLosesOnTimeAsAHumanDoes) {
  state().clock = ClockChoice{ClockKind::ByoYomi, 60, 2, 30};
  start(kHumanComputerMode, {"--moves", "E5", "--silent-on", "genmove:2"});
  playHuman(3, 3);
  ASSERT_TRUE(humanTurn());
  client->clock += 70;  // black into its first period
  playHuman(4, 4);
  ASSERT_TRUE(until([&] { return played().size() >= 8; }));
  EXPECT_EQ(played(), (Words{"known_command kgs-time_settings", "time_settings 60 30 1", "play black C7",
                             "time_left white 60 0", "genmove white", "play black D6", "time_left white 60 0",
                             "genmove white"}));
  // White thinks through its main time and both periods.
  client->clock += 60 + 2 * 30;
  for (int i = 0; i < 20; ++i) runFrame(flow());
  EXPECT_FALSE(scoreCame(state().phase)) << "to the last second is in time";
  client->clock += 1;
  ASSERT_TRUE(until([&] { return scoreCame(state().phase); }));
  EXPECT_EQ(state().timeLoser, kWhite);
  EXPECT_EQ(lastStatus, FrameStatus::Running) << "no error box";
  ASSERT_TRUE(until([&] { return processGone(log.pid()); }));
  const sgf::GameRecord& record = flow().recorder().record();
  EXPECT_EQ(record.result, "B+T");
  const std::vector<sgf::Move> moves = record.moves();
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moveProperty(moves[0], "BL"), "60");
  EXPECT_EQ(moveProperty(moves[0], "OB"), "") << "main time has no periods to count";
  EXPECT_EQ(moveProperty(moves[1], "WL"), "60");
  EXPECT_EQ(moveProperty(moves[2], "BL"), "30");
  EXPECT_EQ(moveProperty(moves[2], "OB"), "2");
}

// What every clock tells an engine, as GNU Go and Korvo's own engine take
// it: each command answered with success.
TEST(RealEngineClock, EveryClockIsTakenByTheEnginesAUserChooses) {
  const TimeControl clocks[] = {
      {0, ClockKind::None},
      {0, ClockKind::Absolute, 600},
      {0, ClockKind::ByoYomi, 600, 5, 30},
      {0, ClockKind::ByoYomi, 0, 3, 10},
      {0, ClockKind::Canadian, 60, 25, 600},
      {0, ClockKind::Fischer, 300, 0, 0, 10},
  };
  std::vector<std::pair<std::string, std::vector<std::string>>> engines;
  if (access("/usr/games/gnugo", X_OK) == 0)
    engines.push_back({"gnugo", {"/usr/games/gnugo", "--mode", "gtp"}});
  if (const char* bin = std::getenv("KORVO_BIN");
      bin != nullptr && access((std::string(bin) + "/korvo_gtp").c_str(), X_OK) == 0)
    engines.push_back({"korvo_gtp", {std::string(bin) + "/korvo_gtp"}});
  if (engines.empty()) GTEST_SKIP() << "neither GNU Go nor korvo_gtp is available";
  for (const auto& [name, argv] : engines) {
    SCOPED_TRACE(name);
    engine::GtpSession session;
    engine::Reason why;
    ASSERT_TRUE(session.start(argv, why)) << why.english;
    const engine::GtpReply known = session.command("known_command kgs-time_settings", 5s);
    const bool kgs = known.ok() && known.text == "true";
    EXPECT_EQ(kgs, name == "korvo_gtp") << "GNU Go 3.8 knows time_settings alone";
    for (const TimeControl& c : clocks) {
      const ClockCommands settings = clockCommands(c);
      ClockReading overtime = startingTime(c);
      if (c.hasOvertime()) overtime = ClockReading{true, c.periodSeconds / 2, 1, false};
      const ClockCommands left = timeLeftCommands(c, "black", overtime);
      for (const std::string& command : {kgs ? settings.kgs : settings.plain, kgs ? left.kgs : left.plain}) {
        if (command.empty()) continue;
        const engine::GtpReply reply = session.command(command, 5s);
        EXPECT_TRUE(reply.ok()) << command << ": " << reply.text;
      }
    }
    EXPECT_TRUE(session.command("genmove black", 30s).ok());
    session.quit(2s);
  }
}

// The engines a user would choose: GNU Go and Korvo's own GTP engine,
// skipped when they are not installed or built.
std::optional<engine::EngineSpec> realEngine(const std::string& which) {
  if (which == "gnugo") {
    std::string path = engine::findProgram("gnugo");
    if (path.empty() && access("/usr/games/gnugo", X_OK) == 0) path = "/usr/games/gnugo";
    if (path.empty()) return std::nullopt;
    return engine::gnuGoEngine(path);
  }
  const char* bin = std::getenv("KORVO_BIN");
  if (bin == nullptr) return std::nullopt;
  const std::string path = std::string(bin) + "/korvo_gtp";
  if (access(path.c_str(), X_OK) != 0) return std::nullopt;
  return engine::korvoGtpEngine(path);
}

TEST_F(EngineGame, RealEnginesAnswerAHumanAndTakeMovesBack) {
  for (const char* which : {"gnugo", "korvo_gtp"}) {
    SCOPED_TRACE(which);
    const std::optional<engine::EngineSpec> spec = realEngine(which);
    if (!spec) {
      // GTEST_SKIP would leave the whole test and so drop the other engine; a message and continue
      // skip just this one.
      std::printf("%s is not available; skipped\n", which);
      continue;
    }
    client = std::make_unique<Client>(ServerLink::kPort);
    flow().forceEngine(*spec);
    state().engineLevel[kWhite] = 1;
    lastStatus = FrameStatus::Running;
    ASSERT_TRUE(startGame(flow(), kHumanComputerMode, 9));
    // Three stones each, on points the engine left empty, then the
    // human's last move and the answer go.
    const auto playEmpty = [&] {
      // Takes the first empty point, row by row from (3, 3) to (7, 7); the return leaves both
      // loops, so one call plays one stone.
      for (int y = 3; y <= 7; ++y)
        for (int x = 3; x <= 7; ++x)
          if (wire::cellAt(flow().history().live().board, x, y) == kEmptyCell) return playHuman(x, y);
    };
    for (int move = 0; move < 3; ++move) {
      playEmpty();
      ASSERT_TRUE(humanTurn()) << "engine failure: " << flow().engineFailure();
    }
    // Three pairs are 6 moves, so the next is 7; undo takes one pair off, which gives 5, and
    // playing a pair again gives 7.
    EXPECT_EQ(flow().history().live().moveNumber, 7);
    flow().undo();
    EXPECT_EQ(flow().history().live().moveNumber, 5);
    playEmpty();
    ASSERT_TRUE(humanTurn()) << "engine failure: " << flow().engineFailure();
    EXPECT_EQ(lastStatus, FrameStatus::Running) << flow().engineFailure();
    EXPECT_EQ(flow().history().live().moveNumber, 7);
    int white = 0;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) white += wire::cellAt(flow().history().live().board, x, y) == kWhiteCell;
    EXPECT_GE(white, 2) << "the engine's stones stand (it may have passed once)";
    flow().closeEngines();
  }
}

TEST_F(EngineGame, GnuGoPlaysItselfToTheEndWithEveryMoveAccepted) {
  const std::optional<engine::EngineSpec> gnuGo = realEngine("gnugo");
  if (!gnuGo) GTEST_SKIP() << "GNU Go is not installed";
  flow().forceEngine(*gnuGo);
  state().engineLevel[kBlack] = 1;
  state().engineLevel[kWhite] = 1;
  ASSERT_TRUE(startGame(flow(), kComputersMode, 9));
  // Two passes, or a resignation, end it; a move Korvo's rules refused
  // would end it with a failure.
  ASSERT_TRUE(until([&] { return playEnded(state().phase) || gameOver(); }))
      << "moves: " << flow().history().live().moveNumber;
  EXPECT_EQ(lastStatus, FrameStatus::Running) << flow().engineFailure();
  EXPECT_GT(flow().history().live().moveNumber, 20);
}

// GNU Go on both sides of a handicap game: told the stones with
// set_free_handicap, White first, and every move it makes is one Korvo's
// rules accept from that position.
TEST_F(EngineGame, GnuGoPlaysAHandicapGameToTheEnd) {
  const std::optional<engine::EngineSpec> gnuGo = realEngine("gnugo");
  if (!gnuGo) GTEST_SKIP() << "GNU Go is not installed";
  flow().forceEngine(*gnuGo);
  state().engineLevel[kBlack] = 1;
  state().engineLevel[kWhite] = 1;
  chooseHandicap(state(), 5);
  ASSERT_TRUE(startGame(flow(), kComputersMode, 9));
  ASSERT_TRUE(until([&] { return playEnded(state().phase) || gameOver(); }))
      << "moves: " << flow().history().live().moveNumber;
  EXPECT_EQ(lastStatus, FrameStatus::Running) << flow().engineFailure();
  // White far behind may resign early (GNU Go's play varies from run to
  // run), but not before its first move.
  EXPECT_GT(flow().history().live().moveNumber, 1);
  EXPECT_EQ(flow().history()[GameHistory::kFirstMove].movePlayer, go::kWhiteCode);
}

}  // namespace
}  // namespace korvo::app
