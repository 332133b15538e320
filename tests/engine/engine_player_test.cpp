/*
 * Runs EnginePlayer and ChildProcess against a scripted GTP engine that is a real child process,
 * so pipes, time-outs, signals and reaping are exercised for real. In the player tests, begin()
 * names the command, board side, komi and time limit, later calls queue work, and poll() hands
 * back the outcome as an event. Each EngineLog then shows from the engine's side which commands
 * arrived and which process ids must be gone. The ChildProcess tests work one layer lower, with
 * start(), write(), read() and stop() called directly.
 */
#include "client/engine/engine_player.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/engine/child_process.h"
#include "client/engine/error_relay.h"
#include "client/engine/platform_process.h"
#include "engine_support.h"
#include "go/colour.h"

namespace korvo::engine {
namespace {

using namespace std::chrono_literals;
using testing::EngineLog;
using testing::fakeEngine;
using testing::processGone;
using Words = std::vector<std::string>;

constexpr int kWhite = go::kWhiteCode;
constexpr int kBlack = go::kBlackCode;

// Polls until an event other than None comes (at most `limit`).
EnginePlayer::Event waitForEvent(EnginePlayer& player, std::chrono::milliseconds limit = 5s) {
  // The limit is measured on the steady clock, so a change of the system's time can't shorten or
  // stretch it. When it runs out the result is None, which fails the caller's ASSERT_EQ instead of
  // hanging the test.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // An event is handed out once: after Moved or Failed the next poll() gives None, as the tests
    // below check. Callers must therefore use the returned value and not poll again for it.
    const EnginePlayer::Event event = player.poll();
    if (event != EnginePlayer::Event::None) return event;
    std::this_thread::sleep_for(1ms);
  }
  return EnginePlayer::Event::None;
}

// Follows one game through stones, a pass, an undo and a resignation. The scripted answers mix
// upper and lower case (d4, PASS, Resign), so reading them must not depend on case.
TEST(EnginePlayer, KeepsTheEngineInStepAndReadsItsMoves) {
  EngineLog log;
  EnginePlayer player;
  player.begin("FAKE", fakeEngine({"--moves", "d4,PASS,Resign", "--log", log.path()}), 9, 6.5, 5s);
  player.play(kBlack, EngineMove{3, 3, go::kStoneMove});
  player.askMove(kWhite);
  ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Moved) << player.reason().portuguese;
  // Rows are turned over between the two sides: on a board of 9, d4 is column 4 and row 9 + 1 - 4
  // = 6 from the top.
  EXPECT_EQ(player.move().x, 4);
  EXPECT_EQ(player.move().y, 6) << "the engine counts rows from the bottom";
  EXPECT_EQ(player.move().kind, go::kStoneMove);
  // For a pass only the kind counts: the 1, 1 never reaches the engine, which is sent "play black
  // pass".
  player.play(kBlack, EngineMove{1, 1, go::kPassMove});
  player.undo();
  player.askMove(kWhite);
  ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Moved);
  EXPECT_EQ(player.move().kind, go::kPassMove);
  player.play(kBlack, EngineMove{9, 9, go::kStoneMove});
  player.askMove(kWhite);
  ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Moved);
  EXPECT_EQ(player.move().kind, go::kResignMove);
  EXPECT_EQ(player.poll(), EnginePlayer::Event::None);
  player.join();
  // The engine's own moves are absent as play commands, because genmove already puts them on its
  // board; sending them again would break the step. Point (3, 3) goes out as C7, and (9, 9) as J1,
  // since GTP's column letters leave out I.
  EXPECT_EQ(log.commands(),
            (Words{"boardsize 9", "clear_board", "komi 6.5", "play black C7", "genmove white",
                   "play black pass", "undo", "genmove white", "play black J1", "genmove white", "quit"}));
  EXPECT_TRUE(processGone(log.pid()));
}

// The clock is told in the form the engine knows, time_left goes before
// each genmove in that form, and an engine that refuses them plays on.
TEST(EnginePlayer, TellsTheClockInTheFormTheEngineKnows) {
  struct ClockCase {
    const char* what;
    Words options;
    Words told;  // after the set-up
  };
  // The answer to known_command picks the form, and that choice holds for the later time_left
  // lines too: 30 4 in the kgs form, 30 1 in the plain one. The refused case expects the same
  // commands as the plain one, so a failure reply to a clock command neither stops the game nor
  // changes what is sent.
  const ClockCase cases[] = {
      {"kgs form",
       {"--knows", "kgs-time_settings"},
       {"known_command kgs-time_settings", "kgs-time_settings byoyomi 60 30 5", "time_left white 60 0",
        "genmove white", "play black C7", "time_left white 30 4", "genmove white", "quit"}},
      {"plain form",
       {},
       {"known_command kgs-time_settings", "time_settings 60 30 1", "time_left white 60 0", "genmove white",
        "play black C7", "time_left white 30 1", "genmove white", "quit"}},
      {"refused",
       {"--fail-on", "time_settings", "--fail-on", "time_left"},
       {"known_command kgs-time_settings", "time_settings 60 30 1", "time_left white 60 0", "genmove white",
        "play black C7", "time_left white 30 1", "genmove white", "quit"}},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.what);
    EngineLog log;
    Words options = c.options;
    options.insert(options.end(), {"--moves", "d4,e5", "--log", log.path()});
    EnginePlayer player;
    player.begin("FAKE", fakeEngine(options), 9, 6.5, 5s);
    // Both forms are handed over each time, the kgs one first, because the caller can't know yet
    // which one the engine will accept.
    player.timeSettings("kgs-time_settings byoyomi 60 30 5", "time_settings 60 30 1");
    player.timeLeft("time_left white 60 0", "time_left white 60 0");
    player.askMove(kWhite);
    ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Moved) << player.reason().english;
    player.play(kBlack, EngineMove{3, 3, go::kStoneMove});
    player.timeLeft("time_left white 30 4", "time_left white 30 1");
    player.askMove(kWhite);
    ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Moved) << player.reason().english;
    player.join();
    Words expected = {"boardsize 9", "clear_board", "komi 6.5"};
    expected.insert(expected.end(), c.told.begin(), c.told.end());
    EXPECT_EQ(log.commands(), expected);
  }
}

// Each way of failing must come out of poll() as Failed, whichever command caused it. play() gives
// no verdict itself: in "fails a play" the genmove has been asked for as well, yet the reason
// names the play.
TEST(EnginePlayer, EveryFailureEndsTheEngineWithItsReason) {
  struct FailureCase {
    const char* what;
    Words options;
    const char* reason;  // a piece of it, in both languages
    const char* english;
  };
  // The quoted reply carries no id, although the engine puts one right after the question mark.
  // K10 is off a board of 9, whose last column is J and last row 9. With --wrong-id the very first
  // reply, to boardsize, already has an id one too high.
  const FailureCase cases[] = {
      {"dies", {"--die-on", "genmove"}, "o programa terminou", "the program ended"},
      {"fails",
       {"--fail-on", "genmove"},
       "respondeu «? scripted failure» a «genmove black»",
       "answered «? scripted failure» to «genmove black»"},
      {"fails a play", {"--fail-on", "play"}, "a «play white E5»", "to «play white E5»"},
      {"fails at set-up", {"--fail-on", "komi"}, "a «komi 6.5»", "to «komi 6.5»"},
      {"silent",
       {"--silent-on", "genmove"},
       "sem resposta a «genmove black» em 1 s",
       "no answer to «genmove black» in 1 s"},
      {"garbage", {"--garbage-on", "genmove"}, "resposta inválida «~~~»", "invalid answer «~~~»"},
      {"off the board", {"--moves", "K10"}, "resposta inválida «K10»", "invalid answer «K10»"},
      {"wrong id", {"--wrong-id"}, "resposta com outro número", "reply with another id"},
  };
  for (const FailureCase& c : cases) {
    EngineLog log;
    Words options = c.options;
    options.insert(options.end(), {"--log", log.path()});
    EnginePlayer player;
    // The limit of 700 ms appears in the message as "1 s", so the silent case depends on how the
    // time is rounded for display.
    player.begin("FAKE", fakeEngine(options), 9, 6.5, 700ms);
    player.play(kWhite, EngineMove{5, 5, go::kStoneMove});
    player.askMove(kBlack);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Failed) << c.what;
    EXPECT_NE(player.reason().portuguese.find(c.reason), std::string::npos)
        << c.what << ": " << player.reason().portuguese;
    EXPECT_NE(player.reason().english.find(c.english), std::string::npos)
        << c.what << ": " << player.reason().english;
    EXPECT_FALSE(player.active()) << c.what;
    EXPECT_EQ(player.poll(), EnginePlayer::Event::None) << c.what;
    // A silent engine is not waited for beyond its time, nor at the end.
    player.join();
    // The silent engine would sleep for 30 s, so finishing within 4 s shows that it was ended and
    // not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s) << c.what;
    EXPECT_TRUE(processGone(log.pid())) << c.what;
  }
}

// begin() reports nothing itself when the program can't be run; the cause arrives through poll()
// like any other failure.
TEST(EnginePlayer, AnEngineThatCannotStartSaysWhy) {
  struct StartCase {
    Words argv;
    const char* reason;
  };
  // A file that is marked executable but is no program.
  EngineLog notAProgram;
  // mkstemp makes the file without execute permission. With it added, the empty file gets past the
  // permission check and is refused for its content.
  chmod(notAProgram.path().c_str(), 0755);
  const StartCase cases[] = {
      {{"korvo-no-such-engine"}, "não arrancou: programa não encontrado: korvo-no-such-engine"},
      {{"/nonexistent/engine"}, "não arrancou: o programa não existe"},
      {{notAProgram.path()}, "não arrancou: o ficheiro não é um programa"},
      // One argument past the system's limit for a single argument.
      {[] {
         // Linux allows 128 KiB for one argument with 4 KiB pages, so 200000 bytes fail at exec
         // even though the program itself exists.
         Words argv = fakeEngine();
         argv.push_back(std::string(200000, 'x'));
         return argv;
       }(),
       "não arrancou: o comando é longo demais para o sistema"},
      {{"/" + std::string(5000, 'a') + "/engine"}, "não arrancou: o caminho do programa é longo demais"},
  };
  for (const StartCase& c : cases) {
    EnginePlayer player;
    player.begin("FAKE", c.argv, 19, 6.5, 1s);
    player.askMove(kBlack);
    ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Failed) << c.argv[0];
    EXPECT_NE(player.reason().portuguese.find(c.reason), std::string::npos) << player.reason().portuguese;
  }
}

// The second round adds --stubborn, with which the engine ignores SIGTERM as well as the end of
// its input, so only a forced kill can finish it in time.
TEST(EnginePlayer, EndingAGameCutsAMoveShortAndLeavesNoChild) {
  for (const Words& options :
       {Words{"--silent-on", "genmove"}, Words{"--silent-on", "genmove", "--stubborn"}}) {
    EngineLog log;
    Words all = options;
    all.insert(all.end(), {"--log", log.path()});
    EnginePlayer player;
    // The 60 s limit is far beyond the bounds checked below, so the move can't be cut short by its
    // own time-out.
    player.begin("FAKE", fakeEngine(all), 19, 6.5, 60s);
    player.askMove(kBlack);
    // Wait until the engine has the question.
    for (int i = 0; i < 500 && log.commands().size() < 4; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(log.commands().size(), 4u);
    const auto started = std::chrono::steady_clock::now();
    player.end();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms) << "end() never waits";
    EXPECT_EQ(player.poll(), EnginePlayer::Event::None);
    player.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_TRUE(processGone(log.pid()));
  }
}

TEST(EnginePlayer, ANewGameEndsTheEngineOfTheLastOne) {
  EngineLog first;
  EngineLog second;
  EnginePlayer player;
  player.begin("FAKE", fakeEngine({"--log", first.path()}), 9, 6.5, 5s);
  player.askMove(kBlack);
  ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Moved);
  player.begin("FAKE", fakeEngine({"--log", second.path()}), 19, 0.5, 5s);
  // This must come before the log is read: once the process is gone no more lines can follow, so
  // the last one is final.
  EXPECT_TRUE(processGone(first.pid()));
  EXPECT_EQ(first.commands().back(), "quit");
  player.askMove(kWhite);
  ASSERT_EQ(waitForEvent(player), EnginePlayer::Event::Moved);
  // No quit is expected here, since the second game is still open when the log is read.
  EXPECT_EQ(second.commands(), (Words{"boardsize 19", "clear_board", "komi 0.5", "genmove white"}));
}

TEST(ChildProcess, StopKillsAProgramThatIgnoresItsEndOfInput) {
  EngineLog log;
  ChildProcess child;
  Reason reason;
  ASSERT_TRUE(child.start(fakeEngine({"--stubborn", "--log", log.path()}), reason)) << reason.portuguese;
  // The engine sets SIGTERM to be ignored before it logs its pid. Stopping it earlier could catch
  // it while a plain SIGTERM still works, and the test would prove nothing.
  for (int i = 0; i < 500 && log.pid() < 0; ++i) std::this_thread::sleep_for(5ms);
  const auto started = std::chrono::steady_clock::now();
  child.stop(200ms);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_FALSE(child.started());
  EXPECT_TRUE(processGone(log.pid()));
  child.stop(200ms);  // twice is harmless
}

TEST(ChildProcess, TheChildDiesWithTheThreadThatStartedIt) {
  EngineLog log;
  // A child whose owner never stops it, started from a thread that ends.
  auto* leaked = new ChildProcess;
  // A failed ASSERT inside the lambda leaves only the lambda, not the test, so the pid is checked
  // again after the join.
  std::thread([&] {
    Reason reason;
    ASSERT_TRUE(leaked->start(fakeEngine({"--stubborn", "--log", log.path()}), reason)) << reason.portuguese;
    for (int i = 0; i < 500 && log.pid() < 0; ++i) std::this_thread::sleep_for(5ms);
  }).join();
  const int pid = log.pid();
  ASSERT_GT(pid, 0);
  // The system kills it; stop() then only reaps it.
  leaked->stop(2s);
  EXPECT_TRUE(processGone(pid));
  delete leaked;
}

// As the client is: the subreaper of its descendants. A helper an engine
// starts, in its group or in a session of its own, ends with the engine.
TEST(ChildProcess, StopEndsTheHelpersTheEngineStarted) {
  // Without this, helpers orphaned by the engine's end would pass to another process, and this one
  // could not reap them.
  ASSERT_TRUE(becomeSubreaper());
  EngineLog log;
  ChildProcess child;
  Reason reason;
  ASSERT_TRUE(child.start(fakeEngine({"--helpers", "--log", log.path()}), reason)) << reason.portuguese;
  // Both helpers must be logged before stop(), or one might not exist yet. The one in its own
  // session is out of reach of a signal sent to the engine's process group.
  for (int i = 0; i < 500 && log.helpers().size() < 2; ++i) std::this_thread::sleep_for(5ms);
  const std::vector<int> helpers = log.helpers();
  ASSERT_EQ(helpers.size(), 2u);
  child.stop(200ms);
  EXPECT_TRUE(processGone(log.pid()));
  for (const int helper : helpers) EXPECT_TRUE(processGone(helper)) << "helper " << helper;
  EXPECT_TRUE(childrenOf(getpid()).empty()) << "every one reaped";
}

// What an engine writes to its standard error reaches the client's escaped
// and bounded.
TEST(ChildProcess, TheEnginesStandardErrorIsEscapedAndCapped) {
  const struct {
    const char* what;
    Words options;
    std::vector<std::string> expected;  // pieces of what the client writes
    size_t most;                        // bytes the client may write
  } cases[] = {
      {"escapes",
       {"--stderr", "\x1b[2Jhello\u202e\nbye"},
       {"korvo_fake_engine: \\x1b\\[2Jhello\\x202e\\\n", "korvo_fake_engine: bye\n"},
       200},
      {"a flood",
       {"--stderr-bytes", "1000000"},
       {"korvo_fake_engine: lll", "l\u2026\n", "the rest is left out"},
       kMostRelayedBytes * 3},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    {
      // The inner block destroys the child before the captured text is taken.
      ChildProcess child;
      Reason reason;
      ASSERT_TRUE(child.start(fakeEngine(c.options), reason)) << reason.portuguese;
      // Its reply comes after what it wrote at its start.
      const Deadline deadline = std::chrono::steady_clock::now() + 5s;
      // The engine writes its whole flood before it reads a command. That is more than a pipe
      // holds by default, so a reply shows that its standard error is still drained after the cap
      // is reached.
      ASSERT_EQ(child.write("name\n", deadline), ChildProcess::Io::Done);
      std::string reply;
      // A GTP reply ends with an empty line and may arrive in pieces, so reading goes on until two
      // line feeds in a row, or until the child closes or the deadline passes.
      while (reply.find("\n\n") == std::string::npos &&
             child.read(reply, deadline) == ChildProcess::Io::Done) {
      }
      child.stop(200ms);
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    for (const std::string& piece : c.expected)
      EXPECT_NE(errors.find(piece), std::string::npos) << c.what << ": " << piece;
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << c.what;
    EXPECT_LE(errors.size(), c.most) << c.what;
  }
}

TEST(ChildProcess, WritingToAChildThatEndedIsAnErrorNotASignal) {
  ChildProcess child;
  Reason reason;
  ASSERT_TRUE(child.start(fakeEngine({"--die-on", "name"}), reason));
  const Deadline deadline = std::chrono::steady_clock::now() + 2s;
  ASSERT_EQ(child.write("name\n", deadline), ChildProcess::Io::Done);
  std::string out;
  EXPECT_EQ(child.read(out, deadline), ChildProcess::Io::Closed);
  // Its input is gone: the write fails instead of raising SIGPIPE.
  ChildProcess::Io io = ChildProcess::Io::Done;
  // One write could still succeed if the engine's end is not closed yet. A hundred writes of 4096
  // bytes exceed a default pipe's 64 KiB, so they can't all vanish into its buffer.
  for (int i = 0; i < 100 && io == ChildProcess::Io::Done; ++i)
    io = child.write(std::string(4096, 'x'), deadline);
  EXPECT_EQ(io, ChildProcess::Io::Closed);
}

}  // namespace
}  // namespace korvo::engine
