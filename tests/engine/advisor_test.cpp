/*
 * Runs Advisor and AnalysisProbe against a fake engine started as a real child process, and checks
 * both what they report and what the engine was told. A test calls begin(), feeds the game with
 * play() and undo(), and asks with analyse() or analyseFor(). Answers and failures arrive later,
 * so the tests poll with short sleeps and an upper bound on the tries. join() comes before the log
 * or the process is examined, because the shutdown may still be running until then.
 */
#include "client/engine/advisor.h"

#include "client/engine/analysis_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// The next analysis of the position as told (at most 5 s of polling).
std::optional<gtp::Analysis> nextAnalysis(Advisor& advisor, uint64_t& seen) {
  gtp::Analysis a;
  for (int i = 0; i < 1000; ++i) {
    // Callers pass the same `seen` from call to call, so a later call waits for an analysis newer
    // than the last one taken.
    if (advisor.takeNewer(seen, a)) return a;
    std::this_thread::sleep_for(5ms);
  }
  // Running out of tries gives an empty result instead of a hang; leadOf() turns it into -1, which
  // no test here expects as a lead.
  return std::nullopt;
}

// The fake engine's lead is the count of moves on its board.
double leadOf(const std::optional<gtp::Analysis>& a) { return a && a->blackLead() ? *a->blackLead() : -1; }

TEST(Advisor, IsToldMovesAndTakeBacksInStepWithTheGame) {
  EngineLog log;
  Advisor advisor;
  advisor.begin("FAKE", fakeEngine({"--analyze", "kata", "--log", log.path()}), 9, 6.5);
  // Coordinates count from 1 with row 1 at the top, while GTP numbers rows from the bottom: {3, 3}
  // on a board of 9 goes out as C7, since 10 - 3 = 7, and {7, 7} as G3.
  advisor.play(kBlack, EngineMove{3, 3, go::kStoneMove});
  advisor.play(kWhite, EngineMove{7, 7, go::kStoneMove});
  // A pass carries coordinates too, but the log must show a plain `pass` and not the point {1, 1}.
  advisor.play(kBlack, EngineMove{1, 1, go::kPassMove});
  advisor.undo();
  advisor.analyse(kWhite);
  uint64_t seen = 0;
  std::optional<gtp::Analysis> a = nextAnalysis(advisor, seen);
  ASSERT_TRUE(a) << advisor.reason().portuguese;
  EXPECT_EQ(a->toMove, go::Colour::White);
  // Black, white, pass and undo leave two moves. The engine's figure is for the side to move,
  // white, so it is negated for black: 2 becomes -2.
  EXPECT_EQ(leadOf(a), -2.0) << "two moves on the board, white's lead for black";
  ASSERT_EQ(a->moves.size(), 1u);
  EXPECT_EQ(gtp::pointAt(a->moves[0].move, 9), (go::Point{1, 9})) << "A1 is the bottom-left point";
  EXPECT_EQ(a->moves[0].pv.size(), 2u);
  EXPECT_EQ(a->ownership.size(), 81u);
  EXPECT_FLOAT_EQ(a->blackOwnership(5, 5, 9), -0.5f) << "white's half point is black's loss";
  // Asking again for the same position goes on with the same search.
  advisor.analyse(kWhite);
  ASSERT_TRUE(nextAnalysis(advisor, seen));
  // A move: the last analysis is of another position now.
  advisor.play(kWhite, EngineMove{5, 5, go::kStoneMove});
  gtp::Analysis stale;
  // A counter of zero would accept any analysis still kept, so a refusal here comes from the
  // change of position and not from `seen`.
  uint64_t none = 0;
  EXPECT_FALSE(advisor.takeNewer(none, stale)) << "nothing of the position before shows";
  advisor.analyse(kBlack);
  // Three moves with black to move: the lead is already black's and keeps its sign.
  EXPECT_EQ(leadOf(nextAnalysis(advisor, seen)), 3.0);
  advisor.undo();
  advisor.analyse(kWhite);
  EXPECT_EQ(leadOf(nextAnalysis(advisor, seen)), -2.0);
  // The log is read after join(), so that the closing quit is in it.
  advisor.join();
  const Words told = log.commands();
  // The two analyse(kWhite) calls in a row leave a single kata-analyze line. Each later move or
  // undo goes out as one command, without replaying the game, and is followed by a fresh analysis
  // command.
  const Words expected = {"list_commands",
                          "boardsize 9",
                          "clear_board",
                          "komi 6.5",
                          "play black C7",
                          "play white G3",
                          "play black pass",
                          "undo",
                          "kata-analyze white 25 ownership true",
                          "play white E5",
                          "kata-analyze black 25 ownership true",
                          "undo",
                          "kata-analyze white 25 ownership true",
                          "quit"};
  EXPECT_EQ(told, expected);
  EXPECT_TRUE(processGone(log.pid()));
}

TEST(Advisor, AnalysesAPositionWithinABudget) {
  // `lead` says whether the format brings a score lead; for lz it does not, and blackLead() must
  // then be empty rather than zero.
  struct BudgetCase {
    const char* format;
    AnalysisBudget budget;
    bool lead;
  };
  const BudgetCase cases[] = {
      {"kata", {5s, 30}, true},  // ends at 30 visits, long before its time
      {"lz", {5s, 20}, false},
      {"kata", {400ms, 0}, true},  // time alone
  };
  for (const BudgetCase& c : cases) {
    Advisor advisor;
    advisor.begin("FAKE", fakeEngine({"--analyze", c.format}), 9, 6.5);
    advisor.play(kBlack, EngineMove{3, 3, go::kStoneMove});
    const auto started = std::chrono::steady_clock::now();
    const uint64_t ticket = advisor.analyseFor(kWhite, c.budget);
    std::optional<gtp::Analysis> a;
    // The sleep sits in the loop's step, so each try is followed by 5 ms of rest, the successful
    // one included.
    for (int i = 0; i < 1000 && !a; ++i, std::this_thread::sleep_for(5ms)) a = advisor.result(ticket);
    ASSERT_TRUE(a) << c.format << ": " << advisor.reason().portuguese;
    // The 3 s bound lies below the 5 s budget of the first two cases, so they pass only if the
    // visit count ended the search.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s) << c.format;
    ASSERT_FALSE(a->moves.empty()) << c.format;
    EXPECT_NEAR(*a->blackWinrate(), 0.4, 1e-9) << c.format << ": white's 60 %";
    EXPECT_EQ(a->blackLead().has_value(), c.lead) << c.format;
    if (c.budget.visits > 0) {
      EXPECT_GE(a->moves[0].visits, c.budget.visits) << c.format;
    }
    EXPECT_FALSE(advisor.result(ticket)) << "a result is taken once";
    // Finishing a budget is no event: poll() stays quiet, and the answer is fetched through its
    // ticket.
    EXPECT_EQ(advisor.poll(), Advisor::Event::None);
  }
}

TEST(Advisor, AFailingOrSilentAdvisorEndsWithItsReason) {
  struct FailureCase {
    const char* what;
    Words options;
    const char* reason;
    const char* english;
  };
  // The cases fail at different stages: the command list, set-up, a move, and the analysis itself.
  // Where a refusal or a silence is at fault, the reason quotes the command as it was sent.
  const FailureCase cases[] = {
      {"lists no analysis", {}, "não analisa posições", "does not analyse positions"},
      {"refuses to analyse",
       {"--analyze", "kata", "--fail-on", "kata-analyze"},
       "respondeu «? scripted failure» a «kata-analyze black 25 ownership true»",
       "answered «? scripted failure» to «kata-analyze black 25 ownership true»"},
      {"falls silent while analysing",
       {"--analyze", "lz", "--mute-analysis"},
       "análise calada: «lz-analyze black 25»",
       "silent analysis: «lz-analyze black 25»"},
      {"dies on a move",
       {"--analyze", "kata", "--die-on", "play"},
       "o programa terminou",
       "the program ended"},
      {"silent at set-up",
       {"--analyze", "kata", "--silent-on", "komi"},
       "sem resposta a «komi 6.5»",
       "no answer to «komi 6.5»"},
      {"dies at once",
       {"--analyze", "kata", "--die-on", "list_commands"},
       "o programa terminou",
       "the program ended"},
  };
  for (const FailureCase& c : cases) {
    EngineLog log;
    Words options = c.options;
    options.insert(options.end(), {"--log", log.path()});
    Advisor advisor;
    const auto started = std::chrono::steady_clock::now();
    // 600 ms is given here, unlike in the other tests, so that the silent cases can fail well
    // within the 4 s checked below.
    advisor.begin("FAKE", fakeEngine(options), 9, 6.5, 600ms);
    // The move and the request go in without waiting for set-up, so these calls must also cope
    // with an engine that died at its first command; the failure shows up through poll().
    advisor.play(kWhite, EngineMove{5, 5, go::kStoneMove});
    advisor.analyse(kBlack);
    Advisor::Event event = Advisor::Event::None;
    for (int i = 0; i < 1000 && event == Advisor::Event::None; ++i, std::this_thread::sleep_for(5ms))
      event = advisor.poll();
    ASSERT_EQ(event, Advisor::Event::Failed) << c.what;
    EXPECT_NE(advisor.reason().portuguese.find(c.reason), std::string::npos)
        << c.what << ": " << advisor.reason().portuguese;
    EXPECT_NE(advisor.reason().english.find(c.english), std::string::npos)
        << c.what << ": " << advisor.reason().english;
    // The advisor must count as inactive once the failure is reported, before join() is called.
    EXPECT_FALSE(advisor.active()) << c.what;
    advisor.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s) << c.what;
    EXPECT_TRUE(processGone(log.pid())) << c.what;
  }
}

TEST(Advisor, EndingItNeverWaitsAndLeavesNoChild) {
  EngineLog log;
  Advisor advisor;
  advisor.begin("FAKE", fakeEngine({"--analyze", "kata", "--stubborn", "--log", log.path()}), 19, 6.5);
  advisor.analyse(kBlack);
  uint64_t seen = 0;
  // Waiting for a first analysis makes sure the child is up and searching when end() is called.
  ASSERT_TRUE(nextAnalysis(advisor, seen));
  const auto started = std::chrono::steady_clock::now();
  advisor.end();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms) << "end() never waits";
  advisor.join();
  // The clock still runs from before end(), so the 4 s cover the whole shutdown.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  EXPECT_TRUE(processGone(log.pid()));
}

}  // namespace
}  // namespace korvo::engine

namespace korvo::engine {
namespace {

TEST(AnalysisProbe, OffersOnlyEnginesThatListAnAnalysisCommand) {
  using Answer = AnalysisProbe::Answer;
  const auto spec = [](const char* name, std::vector<std::string> argv) {
    return EngineSpec{name, std::move(argv), 0, {}};
  };
  AnalysisProbe probe;
  probe.start({spec("KATA", testing::fakeEngine({"--analyze", "kata"})), spec("PLAIN", testing::fakeEngine()),
               spec("LZ", testing::fakeEngine({"--analyze", "lz"})), spec("NONE", {"/nonexistent/engine"}),
               spec("SILENT", testing::fakeEngine({"--analyze", "kata", "--silent-on", "list_commands"}))},
              std::chrono::milliseconds(500));
  std::vector<Answer> answers = probe.answers();
  // There is one answer per engine, in the order given, as soon as start() returns; those not yet
  // settled read Unknown.
  ASSERT_EQ(answers.size(), 5u);
  // The loop watches the last entry, the engine that stays silent on list_commands; the comparison
  // below needs the other four settled too.
  for (int i = 0; i < 1000 && answers.back() == Answer::Unknown; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    answers = probe.answers();
  }
  // A missing program and a silent one end as DoesNot, just like an engine without an analysis
  // command.
  EXPECT_EQ(answers, (std::vector<Answer>{Answer::Analyses, Answer::DoesNot, Answer::Analyses,
                                          Answer::DoesNot, Answer::DoesNot}));
}

}  // namespace
}  // namespace korvo::engine
