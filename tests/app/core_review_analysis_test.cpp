// The review by the advisor without a window: the moves where the game
// turned, the analysis kept in the record and read back, the graph's
// geometry, and the run over the positions with its progress, failure and
// cancel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/app/core/advisor_analyser.h"
#include "client/app/core/analysis_graph.h"
#include "client/app/core/analysis_record.h"
#include "client/app/core/game_analysis.h"
#include "client/app/core/review_analysis.h"
#include "client/app/core/review_hud_layout.h"
#include "core_support.h"
#include "sgf/file_io.h"
#include "sgf/reader.h"
#include "sgf/writer.h"
#include "tests/engine/engine_support.h"

namespace korvo::app {
namespace {

using go::Colour;
constexpr Colour B = Colour::Black;
constexpr Colour W = Colour::White;

// Black's win rate and lead at each position; a negative rate: none.
GameAnalysis analysisOf(const std::vector<std::pair<double, double>>& values) {
  GameAnalysis a;
  for (const auto& [rate, lead] : values) {
    // An empty entry keeps the index equal to the position's number; the lead paired with a
    // negative rate is ignored.
    if (rate < 0) {
      a.positions.emplace_back();
      continue;
    }
    PositionAnalysis p;
    p.blackWinRate = rate;
    p.blackLead = lead;
    a.positions.emplace_back(p);
  }
  return a;
}

// Entry k of the values is the position after k moves, so move n, counted from 1, leads from
// position n - 1 to position n and is judged by the mover's loss between the two. Values are
// Black's throughout: a rise from 0.45 to 0.60 on White's move is a loss of 0.15 for White.
TEST(TurningPoints, MovesThatLoseTheMoverATenthOrFivePoints) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> values;
    std::vector<Colour> movers;
    std::vector<size_t> turning;
  };
  // The rows sit on both sides of the limits. In doubles 0.60 - 0.50 comes out a hair under 0.1,
  // so a plain test against 0.1 would miss the first row, while 0.099 in the second must stay out.
  // By lead, 20 to 15 counts and 20 to 15.1 does not. Across the gap Black's rate falls from 0.80
  // to 0.20, but two moves lie between, so neither can be blamed. With three movers and two
  // positions only move 1 can be judged.
  const Case cases[] = {
      {"black loses a tenth", {{0.60, 2}, {0.50, 1}}, {B}, {1}},
      {"black loses a hair less", {{0.60, 2}, {0.501, 1}}, {B}, {}},
      {"white loses when black's rate rises", {{0.50, 0}, {0.45, -1}, {0.60, 1}}, {B, W}, {2}},
      {"white's gain is no loss", {{0.50, 0}, {0.50, 0}, {0.30, -4}}, {B, W}, {}},
      {"five points alone", {{0.95, 20}, {0.94, 15}}, {B}, {1}},
      {"white loses five points", {{0.10, -20}, {0.12, -14.9}}, {W}, {1}},
      {"just under five points", {{0.95, 20}, {0.94, 15.1}}, {B}, {}},
      {"a position not analysed hides both moves around it",
       {{0.80, 5}, {-1, 0}, {0.20, -5}, {0.20, -5}},
       {B, W, B},
       {}},
      {"several, in order", {{0.5, 0}, {0.3, -3}, {0.6, 2}, {0.6, 2}, {0.4, -6}}, {B, W, B, W}, {1, 2}},
      {"more moves than positions (a run cut short)", {{0.5, 0}, {0.2, -9}}, {B, W, B}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(turningPoints(analysisOf(c.values), c.movers), c.turning);
  }
}

TEST(TurningPoints, NextAndPreviousStepOverTheShownMove) {
  // Both searches are strict: standing on a turning move gives the one beyond it, not the same one
  // again. A shown move that is no turning point, such as 8, works too, and past either end there
  // is no value.
  const std::vector<size_t> points = {3, 7, 12};
  EXPECT_EQ(nextTurningPoint(points, 0), std::optional<size_t>(3));
  EXPECT_EQ(nextTurningPoint(points, 3), std::optional<size_t>(7));
  EXPECT_EQ(nextTurningPoint(points, 12), std::nullopt);
  EXPECT_EQ(previousTurningPoint(points, 12), std::optional<size_t>(7));
  EXPECT_EQ(previousTurningPoint(points, 8), std::optional<size_t>(7));
  EXPECT_EQ(previousTurningPoint(points, 3), std::nullopt);
  EXPECT_EQ(nextTurningPoint({}, 0), std::nullopt);
  // Values the engine gives from the side to move, turned into Black's.
  const PositionAnalysis white = blackView(0.7, 3.5, W);
  // For White to move the rate becomes 1 - 0.7 and the lead changes sign; for Black to move the
  // rate passes through as it is.
  EXPECT_DOUBLE_EQ(white.blackWinRate, 0.3);
  EXPECT_DOUBLE_EQ(white.blackLead, -3.5);
  EXPECT_DOUBLE_EQ(blackView(0.7, 3.5, B).blackWinRate, 0.7);
}

// Coordinates count from 1 with y running down from the top, so on 9 x 9 the row number is 10 - y:
// at(4, 6) is D4 and at(7, 3) is G7.
engine::EngineMove at(int x, int y) { return {x, y, go::kStoneMove}; }

TEST(AnalysisRecord, CommentLinesReadBackInEitherLanguage) {
  PositionAnalysis p;
  p.blackWinRate = 0.624;
  p.blackLead = -3.5;
  p.best = at(4, 6);  // D4 on 9 x 9
  // The line starts with the best move itself, so the text names D4 once and goes on with the
  // rest. The pass still carries coordinates, 1 and 1, as the moves built from text elsewhere in
  // these tests are expected to.
  p.line = {at(4, 6), {1, 1, go::kPassMove}, at(5, 5)};
  const std::string line = analysisLine(p, 9);
  // The lead is written as the leader's letter and a positive number, so -3.5 becomes W+3.5. The
  // two escaped bytes are the UTF-8 middle dot.
  EXPECT_EQ(line, "Korvo: B 62.4% W+3.5 \xC2\xB7 melhor D4 pass E5");
  // The whole value is compared, so rate, lead, best move and line must all survive the trip
  // through text.
  EXPECT_EQ(readAnalysisLine(line, 9), std::optional<PositionAnalysis>(p));
  struct Case {
    const char* line;
    bool reads;
  };
  // The best move may be absent, but what is there must be right: a rate no higher than 100 with
  // its percent sign, given for B, and a lead for B or W. A move off the board, Z99, rejects the
  // whole line instead of just dropping the move. The line about a loss shares the prefix and must
  // not be taken for figures. The space after the escaped dot is needed, as the b of best would
  // otherwise be read as another hex digit.
  const Case cases[] = {
      {"Korvo: B 62.4% W+3.5 \xC2\xB7 best D4 pass E5", true},
      {"Korvo: B 62.4% W+3.5", true},
      {"Korvo: B 100.0% B+0.0", true},
      {"Korvo: B 101% B+1", false},
      {"Korvo: W 62.4% W+3.5", false},
      {"Korvo: B 62.4 W+3.5", false},
      {"Korvo: B x% W+3.5", false},
      {"Korvo: B 62.4% X+3.5", false},
      {"Korvo: B 62.4% W+3.5 \xC2\xB7 best Z99", false},
      {"Korvo: perdeu 12.0% e 4.0 pontos", false},
      {"B 62.4% W+3.5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(readAnalysisLine(c.line, 9).has_value(), c.reads) << c.line;
}

TEST(AdvisorFigures, EngineLinesBecomeBlacksFiguresAndTheBestLine) {
  struct Case {
    const char* line;
    gtp::AnalysisFormat format;
    go::Colour toMove;
    std::optional<PositionAnalysis> expected;
  };
  // 0.7 for White is 0.3 for Black. C3 is at(3, 7), since 10 - 7 = 3, and the move with order 0
  // supplies the figures, so D4 must leave no trace.
  PositionAnalysis whiteAhead;  // white to move, 70 % and 3.5 points up
  whiteAhead.blackWinRate = 0.3;
  whiteAhead.blackLead = -3.5;
  whiteAhead.best = at(3, 7);
  whiteAhead.line = {at(3, 7), {1, 1, go::kPassMove}};
  // This format gives the rate in ten-thousandths, so 5500 is 0.55. The lead keeps its default
  // value, and a missing pv leaves the best move alone as the line.
  PositionAnalysis noLead;  // lz-analyze: no lead, the move as its line
  noLead.blackWinRate = 0.55;
  noLead.best = at(5, 5);
  noLead.line = {at(5, 5)};
  const Case cases[] = {
      {"info move C3 visits 9 winrate 0.7 scoreLead 3.5 order 0 pv C3 pass info move D4 visits 2 winrate 0.5 "
       "order 1 pv D4",
       gtp::AnalysisFormat::Kata, go::Colour::White, whiteAhead},
      {"info move E5 visits 9 winrate 5500 order 0", gtp::AnalysisFormat::Lz, go::Colour::Black, noLead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<gtp::Analysis> read = gtp::parseAnalysisLine(c.line, 9, c.format);
    ASSERT_TRUE(read);
    // The engine's line does not say whose turn it is, so the side to move is set by hand before
    // the figures can be turned into Black's.
    read->toMove = c.toMove;
    const std::optional<PositionAnalysis> got = positionAnalysis(*read, 9);
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->blackWinRate, c.expected->blackWinRate, 1e-9);
    EXPECT_NEAR(got->blackLead, c.expected->blackLead, 1e-9);
    EXPECT_EQ(got->best, c.expected->best);
    EXPECT_EQ(got->line, c.expected->line);
  }
  EXPECT_FALSE(positionAnalysis(gtp::Analysis{}, 9)) << "no move, no analysis";
}

sgf::GameRecord fourMoves() {
  sgf::GameRecord g;
  g.size = 9;
  g.application = "Korvo:1.0";
  g.rootExtra = {{"C", {"a game"}}};
  // The bracket in White's comment is already escaped, as property values are held in their SGF
  // form; the text checked below shows it written without a second escape. The last move, without
  // a point, is a pass.
  g.steps = {sgf::Move{B, sgf::Point{5, 5}, {}}, sgf::Move{W, sgf::Point{3, 3}, {{"C", {"nice \\] move"}}}},
             sgf::Move{B, sgf::Point{1, 1}, {}}, sgf::Move{W, std::nullopt, {}}};
  return g;
}

TEST(AnalysisRecord, AnalysisIsWrittenIntoTheGameAndReadBack) {
  // Five positions belong to four moves. Black's move 3 drops the rate from 0.5 to 0.3 and the
  // lead from 0.5 to -6, a loss of 20 % and 6.5 points. Move 2 also lowers Black's rate, but White
  // played it, so it is a gain.
  GameAnalysis a = analysisOf({{0.5, 0.5}, {0.55, 1.5}, {0.5, 0.5}, {0.3, -6}, {0.3, -6}});
  // The better move belongs to the position before the mistake: position 2 holds what Black should
  // have played as move 3.
  a.positions[2]->best = at(7, 3);  // G7: black's better move before B A9
  a.positions[2]->line = {at(7, 3), at(3, 7)};
  const std::vector<size_t> turning = turningPoints(a, {B, W, B, W});
  ASSERT_EQ(turning, std::vector<size_t>({3}));
  sgf::GameRecord g = fourMoves();
  writeAnalysis(a, turning, g);
  // Analysed again, as a review of the opened file does: no line twice.
  writeAnalysis(a, turning, g);
  const std::string text = sgf::writeGame(g);
  // Position 0 has no move of its own, so its line goes into the root's comment, after the text
  // already there. Position k goes to the node of move k.
  EXPECT_NE(text.find("C[a game\nKorvo: B 50.0% B+0.5]"), std::string::npos) << text;
  EXPECT_NE(text.find("C[nice \\] move\nKorvo: B 50.0% B+0.5 \xC2\xB7 melhor G7 C3]"), std::string::npos)
      << text;
  // The turning move's node gets a second line with the loss, and BM, the SGF mark for a bad move.
  // The node had no comment, so one is made.
  EXPECT_NE(text.find(";B[aa]C[Korvo: B 30.0% W+6.0\nKorvo: perdeu 20.0% e 6.5 pontos]BM[1]"),
            std::string::npos)
      << text;
  // SGF letters count from a at the top left: G7, at 7 and 3, is gc, and C3, at 3 and 7, is cg.
  // The variation holds the line kept for position 2.
  EXPECT_NE(text.find("(;B[gc];W[cg])"), std::string::npos) << "the better move as a variation\n" << text;
  EXPECT_EQ(text.find("Korvo: B 50.0% B+0.5\nKorvo: B"), std::string::npos) << text;

  const sgf::ReadResult read = sgf::readGame(text);
  ASSERT_TRUE(read.ok()) << read.error.message();
  // The count asked for is one more than the four moves, so that the start is included.
  const GameAnalysis back = readAnalysis(*read.record, 5);
  ASSERT_EQ(back.positions.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(back.positions[k]);
    // The text keeps one decimal, and the figures above were chosen to fit it, so rounding loses
    // nothing here.
    EXPECT_NEAR(back.positions[k]->blackWinRate, a.positions[k]->blackWinRate, 1e-9);
    EXPECT_NEAR(back.positions[k]->blackLead, a.positions[k]->blackLead, 1e-9);
  }
  EXPECT_EQ(back.positions[2]->best, std::optional<engine::EngineMove>(at(7, 3)));
  // The turning points are worked out again from the figures read back, and must agree with those
  // written.
  EXPECT_EQ(turningPoints(back, {B, W, B, W}), turning);
  // A record without analysis holds none.
  EXPECT_TRUE(readAnalysis(fourMoves(), 5).empty());
}

TEST(AnalysisRecord, AnotherProgramsVariationsAreNotOverwritten) {
  sgf::GameRecord theirs;
  theirs.application = "Other:2";
  sgf::GameRecord ours;
  ours.application = "Korvo:1.0";
  struct Case {
    const char* text;
    const sgf::GameRecord* record;
    const char* path;
  };
  // The first three rows have one line of play: a parenthesis inside a comment is only text, and
  // an escaped bracket does not close the comment, so the one after it is still inside. A real
  // variation or a second game in the file sends the analysis to a file of its own. The last row
  // repeats the variations with our application in the record, and there the file itself is
  // written.
  const Case cases[] = {
      {"(;GM[1];B[aa];W[bb])", &theirs, "/g/a.sgf"},
      {"(;GM[1]C[a (note)];B[aa])", &theirs, "/g/a.sgf"},
      {"(;GM[1]C[\\](];B[aa])", &theirs, "/g/a.sgf"},
      {"(;GM[1];B[aa](;W[bb])(;W[cc]))", &theirs, "/g/a.analysed.sgf"},
      {"(;GM[1])(;GM[1])", &theirs, "/g/a.analysed.sgf"},
      {"(;GM[1];B[aa](;W[bb])(;W[cc]))", &ours, "/g/a.sgf"},
  };
  for (const Case& c : cases) EXPECT_EQ(analysisPath("/g/a.sgf", c.text, *c.record), c.path) << c.text;
}

TEST(AnalysisGraph, PositionsLineUpWithTheSliderAndGapsBreakTheCurve) {
  const GameAnalysis a = analysisOf({{0.5, 0}, {1.0, 9}, {-1, 0}, {0.0, -9}, {0.25, -3}});
  const AnalysisGraph g = analysisGraph(a, {3}, 4, 800, 600);
  const ReviewSlider slider = reviewSlider(800, 600, 4);
  // y grows upwards here, so a bottom above the bar's top puts the graph over the slider.
  EXPECT_GT(g.area.bottom, slider.bar.top) << "above the slider";
  EXPECT_FLOAT_EQ(g.evenY, (g.area.bottom + g.area.top) / 2);
  ASSERT_EQ(g.runs.size(), 2u) << "broken where a position has no analysis";
  ASSERT_EQ(g.runs[0].size(), 2u);
  ASSERT_EQ(g.runs[1].size(), 2u);
  // x comes from the slider's own knob positions, so a point stands over the knob of its move. y
  // runs from the bottom at 0 to the top at 1, which puts 0.5 on the even line.
  EXPECT_EQ(g.runs[0][0], (GraphPoint{slider.knobX(0), g.evenY}));
  EXPECT_EQ(g.runs[0][1], (GraphPoint{slider.knobX(1), g.area.top}));
  // Index 3 keeps its place on the slider although position 2 is missing; the second run does not
  // close up the gap.
  EXPECT_EQ(g.runs[1][0], (GraphPoint{slider.knobX(3), g.area.bottom}));
  EXPECT_FLOAT_EQ(g.runs[1][1].y, g.area.bottom + 0.25f * (g.area.top - g.area.bottom));
  EXPECT_EQ(g.turning, std::vector<GraphPoint>({{slider.knobX(3), g.area.bottom}}));
  EXPECT_FLOAT_EQ(g.shownX, slider.knobX(4));
}

// An advisor that answers each position after a few polls with the
// values of its script, by the number of plays it was given; it can fail.
class ScriptedAnalyser : public PositionAnalyser {
 public:
  // The rates are Black's, one for each number of plays. The list of requests is borrowed and must
  // outlive the analyser; it lets a test see what was asked after the analyser is gone.
  ScriptedAnalyser(std::vector<double> rates, int pollsEach, std::vector<AnalysisRequest>* asked)
      : m_rates(std::move(rates)), m_pollsEach(pollsEach), m_asked(asked) {}
  // Needed before the first poll, which looks up the latest request in the list. The poll count
  // starts again, so each position takes equally long.
  void analyse(const AnalysisRequest& position) override {
    m_asked->push_back(position);
    m_polls = 0;
  }
  Event poll() override {
    // With three polls each, two give no event and the third answers; with one, the first poll
    // answers at once.
    if (++m_polls < m_pollsEach) return Event::None;
    const size_t k = m_asked->back().plays.size();
    // A negative rate fails on purpose, and so does a position beyond the end of the script.
    if (k >= m_rates.size() || m_rates[k] < 0) {
      m_failure = "no answer";
      return Event::Failed;
    }
    // The side to move's view, as an engine gives it; the best move G7.
    const go::Colour toMove = m_asked->back().toMove;
    const double rate = toMove == go::Colour::Black ? m_rates[k] : 1 - m_rates[k];
    // The lead follows from the rate, 20 points for the whole range. With White to move and 0.2
    // for Black, the engine's view is 0.8 and +6, which blackView turns back into 0.2 and -6.
    m_result = blackView(rate, (toMove == go::Colour::Black ? 1 : -1) * (m_rates[k] - 0.5) * 20, toMove);
    // Set after blackView, whose result replaces the whole value.
    m_result.best = engine::EngineMove{7, 3, go::kStoneMove};
    m_result.line = {*m_result.best};
    return Event::Done;
  }
  const PositionAnalysis& result() const override { return m_result; }
  const std::string& failure() const override { return m_failure; }

 private:
  std::vector<double> m_rates;
  int m_pollsEach;
  std::vector<AnalysisRequest>* m_asked;
  int m_polls = 0;
  PositionAnalysis m_result;
  std::string m_failure;
};

// Without a positive process id the answer is false, so a check cannot pass merely because no
// engine was ever started.
bool processGoneSoon(int pid) { return pid > 0 && engine::testing::processGone(pid); }

// Position k gets k blank plays. The scripted analyser looks up its rate by their number alone, so
// the moves themselves do not matter.
std::vector<AnalysisRequest> positions(size_t count) {
  std::vector<AnalysisRequest> out(count);
  for (size_t k = 0; k < count; ++k) out[k].plays.resize(k);
  return out;
}

TEST(ReviewAnalysisRun, AnalysesEveryPositionInTurnWithItsProgress) {
  std::vector<AnalysisRequest> asked;
  ReviewAnalysis run;
  run.start(std::make_unique<ScriptedAnalyser>(std::vector<double>{0.5, 0.6, 0.2}, 3, &asked), positions(3));
  ASSERT_TRUE(run.running());
  EXPECT_EQ(run.total(), 3u);
  std::vector<size_t> seen;
  ReviewAnalysis::Outcome outcome = ReviewAnalysis::Outcome::Running;
  // The limit on frames turns a run that never ends into a failed check instead of a hang.
  for (int frame = 0; frame < 100 && outcome == ReviewAnalysis::Outcome::Running; ++frame) {
    outcome = run.step();
    // Only changes are noted. Three polls a position let the first step still show 0, and a
    // skipped or repeated count would show in the list.
    if (seen.empty() || seen.back() != run.done()) seen.push_back(run.done());
  }
  EXPECT_EQ(outcome, ReviewAnalysis::Outcome::Finished);
  EXPECT_EQ(seen, std::vector<size_t>({0, 1, 2, 3}));
  EXPECT_FALSE(run.running());
  ASSERT_EQ(asked.size(), 3u) << "one position at a time, in order";
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(asked[k].plays.size(), k);
  ASSERT_EQ(run.analysis().positions.size(), 3u);
  EXPECT_DOUBLE_EQ(run.analysis().positions[2]->blackWinRate, 0.2);
  // The end is reported by one step only; after it the run is idle, though its analysis can still
  // be read.
  EXPECT_EQ(run.step(), ReviewAnalysis::Outcome::Idle);
}

TEST(ReviewAnalysisRun, AFailureOrACancelEndsTheRun) {
  std::vector<AnalysisRequest> asked;
  ReviewAnalysis failing;
  failing.start(std::make_unique<ScriptedAnalyser>(std::vector<double>{0.5, -1, 0.5}, 1, &asked),
                positions(3));
  // One poll is enough here, so each step settles one position: the first succeeds and leaves the
  // run going, the second meets the -1.
  EXPECT_EQ(failing.step(), ReviewAnalysis::Outcome::Running);
  EXPECT_EQ(failing.step(), ReviewAnalysis::Outcome::Failed);
  EXPECT_EQ(failing.failure(), "no answer");
  EXPECT_FALSE(failing.running());

  ReviewAnalysis cancelled;
  cancelled.start(std::make_unique<ScriptedAnalyser>(std::vector<double>{0.5, 0.5, 0.5}, 1, &asked),
                  positions(3));
  EXPECT_EQ(cancelled.step(), ReviewAnalysis::Outcome::Running);
  cancelled.cancel();
  EXPECT_FALSE(cancelled.running());
  // One position had been answered before the cancel, and even that is not kept.
  EXPECT_TRUE(cancelled.analysis().empty()) << "what was found is dropped";
  EXPECT_EQ(cancelled.step(), ReviewAnalysis::Outcome::Idle);

  ReviewAnalysis none;
  none.start(std::make_unique<ScriptedAnalyser>(std::vector<double>{}, 1, &asked), {});
  EXPECT_FALSE(none.running()) << "no positions, no run";
}

// The game flow of an opened or counted game with the advisor behind the
// interface, against the real server.
using namespace korvo::app::testing;
namespace fs = std::filesystem;

// Black's third move, A9, throws a fifth of the game away.
constexpr const char* kGame = "(;FF[4]GM[1]SZ[9]C[from elsewhere]\n;B[ee];W[cc]C[hi];B[aa];W[])\n";
// By position, so the first is the start. Move 3 takes 0.5 to 0.3, the only loss of a tenth or
// more for its mover.
const std::vector<double> kRates = {0.5, 0.55, 0.5, 0.3, 0.3};

struct ReviewFlow : ::testing::Test {
  std::unique_ptr<ServerProcess> server;
  fs::path folder;
  std::string file;
  std::string oldData;
  std::vector<AnalysisRequest> asked;
  int made = 0;  // advisors made

  void SetUp() override {
    // The skip leaves SetUp here, before the folder and the environment are touched.
    if (ServerProcess::binary().empty()) GTEST_SKIP() << "korvo_server has not been built";
    // A folder of this process's own: other test runs may share the
    // temporary folder.
    folder = fs::temp_directory_path() / ("korvo_review_flow_test_" + std::to_string(::getpid()));
    // Process ids come round again, so a folder left by an earlier run may carry the same name.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Copied into a string before the variable is changed, since the pointer from getenv may not
    // outlast that. Unset and empty look the same afterwards.
    oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    file = (folder / "game.sgf").string();
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before a test opens it.
    std::ofstream(file) << kGame;
    server = std::make_unique<ServerProcess>();
    ASSERT_TRUE(server->ready()) << "korvo_server did not start listening (is port 60001 taken?)";
  }
  void TearDown() override {
    if (!oldData.empty()) ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    fs::remove_all(folder);
  }
  void giveAdvisor(GameFlow& flow, std::vector<double> rates, int pollsEach) {
    // The maker outlives this call, so the script is captured by value. The count and the list of
    // requests belong to the fixture and are shared by the advisors made.
    flow.setAnalyserMaker([this, rates, pollsEach](int size, double komi) {
      EXPECT_EQ(size, 9);
      // The game file names no komi, so 6.5 is what the flow has to supply by itself.
      EXPECT_DOUBLE_EQ(komi, 6.5);
      ++made;
      return std::make_unique<ScriptedAnalyser>(rates, pollsEach, &asked);
    });
  }
  static sgf::GameRecord read(const std::string& path) {
    const sgf::FileResult f = sgf::readFile(path);
    EXPECT_TRUE(f.ok) << path;
    const sgf::ReadResult r = sgf::readGame(f.text);
    EXPECT_TRUE(r.ok()) << r.error.message();
    // A failed read is reported above and then gives an empty record, so the test goes on without
    // reaching into a missing value.
    return r.record.value_or(sgf::GameRecord{});
  }
  static std::string text(const std::string& path) { return sgf::readFile(path).text; }
  // Opens the file and runs until its moves are judged.
  static bool open(GameFlow& flow, const std::string& path) {
    // The path goes along with the record, as the analysis is written back to that file later.
    flow.openReview(read(path), path);
    return runUntil(flow, [&] { return flow.state().phase.phase == Phase::Review; });
  }
  static size_t shown(const GameFlow& flow) {
    // The history holds entries before its first move. Taking them off gives the number of moves
    // played, which compares directly with a turning move's number.
    return static_cast<size_t>(flow.state().reviewIndex) - GameHistory::kFirstMove;
  }
};

TEST_F(ReviewFlow, OpenedGameIsAnalysedKeptAndShownAgainWithoutTheAdvisor) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  ASSERT_TRUE(open(flow, file));
  EXPECT_TRUE(flow.review().analysis.empty());
  flow.pause();
  EXPECT_FALSE(s.analysisOffered) << "no advisor, no analysis";
  flow.resume();
  giveAdvisor(flow, kRates, 3);
  // The offer is looked at as the menu opens, so the game is paused afresh once there is an
  // advisor.
  flow.pause();
  ASSERT_TRUE(s.analysisOffered);
  flow.analyseGame();
  EXPECT_FALSE(s.menuShown);
  ASSERT_TRUE(flow.analysing());
  // Four moves, the closing pass among them, make five positions with the start.
  EXPECT_EQ(flow.review().progress.total, 5u);
  std::vector<size_t> progress;
  ASSERT_TRUE(runUntil(flow, [&] {
    if (progress.empty() || progress.back() != flow.review().progress.done)
      progress.push_back(flow.review().progress.done);
    return !flow.analysing();
  }));
  EXPECT_EQ(progress, std::vector<size_t>({0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(flow.review().progress.running);
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[3].plays.size(), 3u);
  EXPECT_EQ(asked[3].toMove, go::Colour::White);
  // Coordinates and player are checked too, since the scripted advisor would answer the same for
  // wrong moves: this is Black's A9.
  const wire::MoveFields third = asked[3].plays[2];
  EXPECT_EQ(std::vector<int>({third.x, third.y, third.kind, third.player}),
            std::vector<int>({1, 1, kStoneMove, playerNumber(kBlack)}));
  EXPECT_EQ(flow.review().turning, std::vector<size_t>({3}));

  // n and p go to the turning move, where the better move shows.
  flow.showReviewStart();
  // The start has no move before it that could have been better, so there is no hint.
  EXPECT_FALSE(flow.reviewHint());
  flow.showNextTurningPoint();
  EXPECT_EQ(shown(flow), 3u);
  const std::optional<GameFlow::ReviewHint> hint = flow.reviewHint();
  ASSERT_TRUE(hint);
  // The hint is the best move of position 2, shown while move 3 is on the board, and in the colour
  // of the player who missed it.
  EXPECT_EQ(hint->at, (go::Point{7, 3}));
  EXPECT_EQ(hint->colour, kBlack);
  flow.showNextTurningPoint();
  EXPECT_EQ(shown(flow), 3u) << "none after it";
  flow.showReviewEnd();
  flow.showPreviousTurningPoint();
  EXPECT_EQ(shown(flow), 3u);

  // Kept in the file, beside its own comments; opened again it shows its
  // graph and no advisor is made.
  const std::string kept = text(file);
  EXPECT_NE(kept.find("C[from elsewhere\nKorvo: B 50.0% B+0.0 \xC2\xB7 melhor G7]"), std::string::npos)
      << kept;
  EXPECT_NE(kept.find("BM[1]"), std::string::npos) << kept;
  flow.leaveReview();
  // The maker is still set. Counting from zero shows that the second opening takes its figures
  // from the file and not from a new advisor.
  made = 0;
  ASSERT_TRUE(open(flow, file));
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(flow.analysing());
  ASSERT_FALSE(flow.review().analysis.empty());
  EXPECT_EQ(flow.review().turning, std::vector<size_t>({3}));
  EXPECT_NEAR(flow.review().analysis.positions[3]->blackWinRate, 0.3, 1e-9);
}

TEST_F(ReviewFlow, CancelOrAFailingAdvisorLeavesTheGameAndItsFileAsTheyWere) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ASSERT_TRUE(open(flow, file));
  // So many polls that no answer comes during the test; the cancel falls in the middle of the
  // first position.
  giveAdvisor(flow, kRates, 1000000);
  flow.analyseGame();
  ASSERT_TRUE(flow.analysing());
  for (int frame = 0; frame < 20; ++frame) runFrame(flow);
  flow.cancelAnalysis();
  EXPECT_FALSE(flow.analysing());
  EXPECT_FALSE(flow.review().progress.running);
  EXPECT_TRUE(flow.review().analysis.empty());
  EXPECT_EQ(text(file), kGame);
  // More frames after the cancel would bring out a request still to come, or a late result.
  for (int frame = 0; frame < 20; ++frame) runFrame(flow);
  EXPECT_EQ(asked.size(), 1u) << "nothing more is asked";

  // An advisor that fails on the third position: the HUD says so.
  asked.clear();
  giveAdvisor(flow, {0.5, 0.5, -1}, 1);
  flow.analyseGame();
  ASSERT_TRUE(runUntil(flow, [&] { return !flow.analysing(); }));
  EXPECT_EQ(flow.hudLine().at(flow.now()), &labels::kAdviceFailed);
  // Two positions had been answered before the failure; a partial analysis is neither shown nor
  // written.
  EXPECT_TRUE(flow.review().analysis.empty());
  EXPECT_EQ(flow.state().phase.phase, Phase::Review);
  EXPECT_EQ(text(file), kGame);
}

TEST_F(ReviewFlow, CountedGameIsShownAndAnalysedIntoItsKeptFile) {
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ClientState& s = flow.state();
  ASSERT_TRUE(startGame(flow, kHumansMode, 9));
  ASSERT_TRUE(runUntilHumanTurn(flow));
  for (const Point p : {Point{5, 5}, Point{3, 3}, Point{1, 1}}) {
    flow.queueMove(p.x, p.y, kStoneMove);
    // Each move has to be taken and the turn passed on before the next is queued.
    ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  }
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsHumanMove(s.phase); }));
  flow.pass();
  ASSERT_TRUE(runUntil(flow, [&] { return awaitsMark(s.phase); }));
  // Three stones and two passes make five moves and so six positions, one rate for each. Move 3 is
  // again the one that loses.
  giveAdvisor(flow, {0.5, 0.55, 0.5, 0.3, 0.3, 0.3}, 1);
  EXPECT_FALSE(flow.canAnalyse()) << "not before the count";
  flow.requestScore();
  ASSERT_TRUE(runUntil(flow, [&] { return scoreCame(s.phase); }));
  // Taken while the recorder still belongs to the game just counted; the analysis is looked for in
  // that file.
  const std::string path = flow.recorder().path();
  flow.pause();
  ASSERT_TRUE(s.analysisOffered);
  flow.resume();
  flow.analyseGame();
  // Both are needed: at the call the game is still in its scoring phase, so the end of the run
  // alone would not show that the review had opened.
  ASSERT_TRUE(runUntil(flow, [&] { return s.phase.phase == Phase::Review && !flow.analysing(); }));
  EXPECT_EQ(asked.size(), 6u);
  EXPECT_EQ(flow.review().turning, std::vector<size_t>({3}));
  const sgf::GameRecord kept = read(path);
  EXPECT_FALSE(kept.result.empty()) << "the count stays";
  EXPECT_NEAR(readAnalysis(kept, 6).positions[5]->blackWinRate, 0.3, 1e-9);
}

// The advisor as it runs: the scripted fake engine answers kata-analyze
// with a win rate of 0.6 for the side to move (so every move loses its
// mover a fifth), a lead of the stones on the board and the best move A1.
TEST_F(ReviewFlow, ScriptedEngineReviewsEveryPositionAndEscEndsIt) {
  // The fake engine logging to `log`, searching each position for `budget`.
  const auto fakeAdvisor = [](const engine::testing::EngineLog& log, engine::AnalysisBudget budget) {
    // The log is held by reference and must live for as long as the maker can be called; the
    // budget is copied.
    return [&log, budget](int size, double komi) {
      engine::EngineSpec spec;
      spec.name = "FAKE";
      spec.argv = engine::testing::fakeEngine({"--analyze", "kata", "--log", log.path()});
      return std::make_unique<AdvisorAnalyser>(spec, size, komi, budget);
    };
  };
  engine::testing::EngineLog log;
  Client client(ServerLink::kPort);
  GameFlow& flow = client.flow;
  ASSERT_TRUE(open(flow, file));
  // Lines come each tenth of a second: a few of them a position.
  flow.setAnalyserMaker(fakeAdvisor(log, {std::chrono::milliseconds(350), 0}));
  flow.analyseGame();
  ASSERT_TRUE(runUntil(flow, [&] { return !flow.analysing(); }));
  const GameAnalysis& a = flow.review().analysis;
  ASSERT_EQ(a.positions.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(a.positions[k]);
    const bool blackToMove = k % 2 == 0;
    // The engine says 0.6 for whoever is to move, which is 0.4 for Black when White is.
    EXPECT_DOUBLE_EQ(a.positions[k]->blackWinRate, blackToMove ? 0.6 : 0.4);
    // The lead is the number of plays the engine knows, so it shows whether the board was cleared
    // between positions: without that, position 2 would count 1 + 2 = 3 and not 2.
    EXPECT_DOUBLE_EQ(a.positions[k]->blackLead, blackToMove ? double(k) : -double(k))
        << "told afresh each time";
    EXPECT_EQ(a.positions[k]->best, std::optional<engine::EngineMove>(at(1, 9)));
    EXPECT_EQ(a.positions[k]->line, (std::vector<engine::EngineMove>{at(1, 9), at(2, 9)}));
  }
  // Black's rate swings between 0.6 and 0.4, so each of the four moves costs its mover 0.2.
  EXPECT_EQ(flow.review().turning, std::vector<size_t>({1, 2, 3, 4}));
  const std::vector<std::string> commands = log.commands();
  const auto count = [&](std::string_view start) {
    return std::count_if(commands.begin(), commands.end(),
                         [&](const std::string& c) { return c.starts_with(start); });
  };
  EXPECT_EQ(count("kata-analyze"), 5);
  // Each position is sent from an empty board with all its moves, ten plays in all.
  EXPECT_EQ(count("play"), 0 + 1 + 2 + 3 + 4);
  EXPECT_TRUE(processGoneSoon(log.pid())) << "the advisor ends with the run";
  flow.showReviewStart();
  flow.showNextTurningPoint();
  ASSERT_TRUE(flow.reviewHint());
  EXPECT_EQ(flow.reviewHint()->at, (go::Point{1, 9}));

  // Esc while a position is searched: the engine goes, the file stays.
  engine::testing::EngineLog second;
  // The budget is far longer than the wait below, so the search cannot finish by itself before the
  // cancel.
  flow.setAnalyserMaker(fakeAdvisor(second, {std::chrono::seconds(20), 0}));
  const std::string before = text(file);
  flow.analyseGame();
  // Waiting for the command in the log puts the cancel inside a search and not in the engine's
  // start.
  ASSERT_TRUE(runUntil(flow, [&] {
    const std::vector<std::string> c = second.commands();
    return std::any_of(c.begin(), c.end(),
                       [](const std::string& l) { return l.starts_with("kata-analyze"); });
  }));
  flow.cancelAnalysis();
  EXPECT_FALSE(flow.analysing());
  EXPECT_TRUE(processGoneSoon(second.pid()));
  // The file already holds the first analysis, and the cancelled run must leave that as it is.
  EXPECT_EQ(text(file), before);
  EXPECT_EQ(flow.review().turning, std::vector<size_t>({1, 2, 3, 4})) << "the analysis before stays";
}

}  // namespace
}  // namespace korvo::app
