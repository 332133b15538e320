// Stepping through an opened game without a window: a held arrow's pace,
// the wheel's steps, the slider's mapping both ways, and the HUD's texts
// (facts, comments, cut to their room).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/core/hud_layout.h"
#include "client/app/core/review_hud_layout.h"
#include "client/app/core/review_keys.h"
#include "sgf/reader.h"

namespace korvo::app {
namespace {

// Checks the parts of the review screen that need no window: the step timer, the wheel, the
// slider's geometry and the HUD's lines. Time is passed in as plain milliseconds, so a held arrow
// is played through without waiting. Labels hold cell numbers of the glyph sheet, and the helpers
// turn them back into ASCII so that expectations read as words. Records come from short SGF texts
// parsed by the real reader. The language is state shared by the tests, so one that depends on it
// sets it first.
constexpr int64_t kFirst = StepRepeat::kFirstDelayMs;
constexpr int64_t kPeriod = StepRepeat::kPeriodMs;

TEST(ReviewKeys, HeldArrowStepsOnceThenAtASteadyPace) {
  StepRepeat r;
  EXPECT_EQ(r.press(1, 1000), 1) << "one step as the key goes down";
  // A repeated press of the held arrow must not restart the delay: the first step is still due at
  // 1000 + kFirst, not 1010 + kFirst.
  EXPECT_EQ(r.press(1, 1010), 0) << "the system's repeat of the held key";
  EXPECT_EQ(r.due(1000 + kFirst - 1), 0);
  EXPECT_EQ(r.due(1000 + kFirst), 1);
  EXPECT_EQ(r.due(1000 + kFirst + kPeriod - 1), 0);
  // The step at kFirst is already taken, so the three periods since then owe three steps. Asked
  // again at the same time, it owes none.
  EXPECT_EQ(r.due(1000 + kFirst + 3 * kPeriod), 3) << "a slow frame takes the steps it owes";
  EXPECT_EQ(r.due(1000 + kFirst + 3 * kPeriod), 0);
  // The other arrow takes over and starts its own delay.
  EXPECT_EQ(r.press(-1, 5000), -1);
  EXPECT_EQ(r.due(5000 + kFirst), -1);
  // With one arrow pressed over another, the first one's release arrives while the second is held.
  // Only the held direction's release may stop the repeat.
  r.release(1);
  EXPECT_TRUE(r.held()) << "letting go of the arrow no longer held changes nothing";
  r.release(-1);
  EXPECT_FALSE(r.held());
  EXPECT_EQ(r.due(9000), 0);
  // After a long stall a few steps, not the seconds' worth.
  EXPECT_EQ(r.press(1, 10000), 1);
  EXPECT_EQ(r.due(10000 + kFirst + 100 * kPeriod), StepRepeat::kMostStepsAtOnce);
  // Steps beyond the cap are dropped, not carried over: one period after the stall a single step
  // is due.
  EXPECT_EQ(r.due(10000 + kFirst + 100 * kPeriod + kPeriod), 1);
}

TEST(ReviewKeys, LosingTheKeyboardStopsTheRepeat) {
  // No release comes once the window has lost the keyboard: held on, the
  // arrow would step to the end of the game.
  const struct {
    WindowChange change;
    bool stops;
  } cases[] = {
      {WindowChange::FocusLost, true}, {WindowChange::PointerLeft, true},     {WindowChange::Hidden, true},
      {WindowChange::Covered, true},   {WindowChange::PointerEntered, false}, {WindowChange::Shown, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.change));
    StepRepeat r;
    ASSERT_EQ(r.press(1, 1000), 1);
    EXPECT_EQ(r.due(1000 + kFirst), 1);
    r.windowChanged(c.change);
    EXPECT_EQ(r.held(), !c.stops);
    // The arrow still held has more steps due after ten periods than one call gives, so the cap
    // answers. The stopped one owes nothing however late it is asked.
    EXPECT_EQ(r.due(1000 + kFirst + 10 * kPeriod), c.stops ? 0 : StepRepeat::kMostStepsAtOnce);
    // Pressed again, the arrow steps as from rest.
    EXPECT_EQ(r.press(1, 5000), c.stops ? 1 : 0);
  }
}

TEST(ReviewKeys, WheelStepsAMoveEachWay) {
  EXPECT_EQ(wheelSteps(3), std::optional<int>(-1));
  EXPECT_EQ(wheelSteps(4), std::optional<int>(1));
  // Other buttons give no value at all rather than a step of zero.
  for (const int other : {0, 1, 2, 5, 6}) EXPECT_EQ(wheelSteps(other), std::nullopt) << other;
}

TEST(ReviewSlider, PixelsAndPositionsMapBothWays) {
  struct Case {
    int width, height;
    size_t last;
  };
  // A last position of 1 is the smallest game with two places, where only the bar's ends exist.
  for (const Case c : {Case{800, 600, 250}, Case{320, 240, 7}, Case{1280, 1024, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ReviewSlider s = reviewSlider(c.width, c.height, c.last);
    EXPECT_GT(s.bar.left, 0);
    EXPECT_LT(s.bar.right, static_cast<float>(c.width));
    EXPECT_TRUE(s.grip.contains(s.bar));
    EXPECT_EQ(s.positionAt(s.bar.left), 0u);
    EXPECT_EQ(s.positionAt(s.bar.right), c.last);
    EXPECT_EQ(s.positionAt(s.bar.left - 50), 0u) << "kept on the bar";
    EXPECT_EQ(s.positionAt(s.bar.right + 50), c.last);
    // Each knob place must map back to its own position. With 250 moves these lie close together,
    // and a mapping that truncated could fall to k - 1 through float rounding.
    for (size_t k = 0; k <= c.last; ++k) ASSERT_EQ(s.positionAt(s.knobX(k)), k);
    const Rect knob = s.knob(c.last);
    EXPECT_FLOAT_EQ((knob.left + knob.right) / 2, s.bar.right);
    EXPECT_GT(knob.top, s.bar.top);
  }
  // A game of no moves: everything is the start.
  const ReviewSlider empty = reviewSlider(800, 600, 0);
  // With last at 0 there is no distance between positions to divide by, so a point in mid-bar must
  // still give 0.
  EXPECT_EQ(empty.positionAt(400), 0u);
  EXPECT_FLOAT_EQ(empty.knobX(0), empty.bar.left);
}

std::string text(const Label& l) {
  std::string out;
  for (size_t i = 0; i < l.size(); ++i) {
    const char32_t sign = render::kOrangeCells[l[i]];
    out += sign < 0x80 ? static_cast<char>(sign) : '#';  // '#': a sign beyond ASCII
  }
  return out;
}

std::vector<std::string> texts(const std::vector<Label>& labels) {
  std::vector<std::string> out;
  for (const Label& l : labels) out.push_back(text(l));
  return out;
}

TEST(ReviewTexts, LinesAreCutToTheirRoomWithoutSplittingASign) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    // cells is the room of each line and lines the most lines given. In 9 cells "one two three"
    // (13) breaks after "one two". If the second line is the last, "three four" (10) does not fit
    // either, so it becomes "three..." (8).
    size_t cells, lines;
    V expected;
  };
  const Case cases[] = {
      {"Bom lance", 20, 3, V{"Bom lance"}},
      {"one two three four", 9, 2, V{"one two", "three..."}},
      {"one two three four", 9, 3, V{"one two", "three", "four"}},
      {"abcdefghijkl", 5, 1, V{"ab..."}},
      // Signs the sheet lacks show as "?"; accented letters it has.
      {"ação_ok 围棋", 20, 1, V{"a##o_ok ??"}},
      {"line\nbreak", 20, 1, V{"line break"}},
      {"", 20, 3, V{}},
      {"anything", 0, 3, V{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(texts(fittedLines(c.text, c.cells, c.lines)), c.expected);
  }
  // A long UTF-8 name never gives more cells than asked, at the label's
  // capacity too.
  std::string longName;
  // Each "é" takes two bytes in UTF-8 but one cell, so counting bytes would cut at the wrong place
  // or inside a sign.
  for (int i = 0; i < 300; ++i) longName += "é";
  for (const size_t cells : {size_t{10}, kLabelCapacity}) {
    const std::vector<Label> cut = fittedLines(longName, cells, 1);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_LE(cut[0].size(), cells);
    EXPECT_EQ(text(cut[0]).substr(cut[0].size() - 3), "...");
  }
}

sgf::GameRecord read(const char* sgfText) {
  const sgf::ReadResult r = sgf::readGame(sgfText);
  // ASSERT cannot be used in a function that returns a value, so a failed read is reported here
  // and an empty record lets the test go on.
  EXPECT_TRUE(r.ok()) << sgfText;
  return r.record.value_or(sgf::GameRecord{});
}

TEST(ReviewTexts, FactsAndCommentsComeFromTheRecord) {
  setLanguage(Language::Portuguese);
  const sgf::GameRecord full = read(
      "(;FF[4]GM[1]SZ[9]PB[Ana]PW[Rui]RE[B+R]DT[2026-03-01]C[Início]"
      ";B[ee]C[Centro \\] aqui];W[cc];B[gg]C[fim])");
  EXPECT_EQ(gameFacts(full),
            (std::vector<std::string>{"Pretas: Ana", "Brancas: Rui", "Resultado: B+R", "Data: 2026-03-01"}));
  // Position 0 is the root before any move, and position k follows move k. Move 2 has no comment
  // and gives an empty text.
  const std::vector<std::string> comments = {positionComment(full, 0), positionComment(full, 1),
                                             positionComment(full, 2), positionComment(full, 3)};
  EXPECT_EQ(comments, (std::vector<std::string>{"Início", "Centro ] aqui", "", "fim"}));
  setLanguage(Language::English);
  EXPECT_EQ(gameFacts(read("(;FF[4]GM[1]SZ[9]PW[Rui])")), std::vector<std::string>{"White: Rui"})
      << "only the facts the file has";
  EXPECT_EQ(gameFacts(read("(;FF[4]GM[1]SZ[13]KM[0.5]HA[2]AB[dj][jd];W[gg])")),
            (std::vector<std::string>{"Komi: 0.5", "Handicap: 2 stones"}));
  // Puts Portuguese back, so English does not leak into later tests in the same process.
  setLanguage(Language::Portuguese);
}

TEST(ReviewTexts, HudShowsFactsRefusalAndCommentInsideTheWindow) {
  setLanguage(Language::Portuguese);
  GameReview review;
  review.record = read("(;FF[4]GM[1]SZ[9]PB[Ana]PW[Rui];B[ee]C[primeiro];W[cc])");
  // The start and two moves make three positions, matching the record above.
  review.positions.resize(3);
  review.refusedMove = "jogada 3 (B E5) recusada pelas regras do Korvo";
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{320, 240}}) {
    SCOPED_TRACE(width);
    for (const size_t shown : {0, 1, 2}) {
      for (const PlacedLabel& p : reviewTexts(review, shown, width, height)) {
        // A text's width is its number of cells times the scaled advance, so this is its right
        // edge in pixels.
        const float right = p.x + kGlyphAdvance * p.scale * static_cast<float>(p.text.size());
        EXPECT_GE(p.x, 0);
        EXPECT_LE(right, static_cast<float>(width)) << text(p.text);
        // y grows upwards, so being above the grip's top keeps a text off the slider.
        EXPECT_GT(p.y, reviewSlider(width, height, 2).grip.top) << text(p.text);
        EXPECT_LT(p.y, static_cast<float>(height));
      }
    }
  }
  const std::vector<PlacedLabel> at1 = reviewTexts(review, 1, 800, 600);
  std::vector<std::string> shown;
  for (const PlacedLabel& p : at1) shown.push_back(text(p.text));
  // The refusal's first line is 40 cells long, and " Korvo" would make it 46, so the last word
  // wraps.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Pretas: Ana", "Brancas: Rui",
                                      "jogada 3 (B E5) recusada pelas regras do", "Korvo", "primeiro"}))
      << "the refusal on two lines beside the HUD";
  // Stops here on a wrong count, as the checks below index up to 4: two facts, two refusal lines,
  // one comment.
  ASSERT_EQ(at1.size(), 5u);
  EXPECT_EQ(at1[2].tint, Tint::Red);
  EXPECT_EQ(at1[3].tint, Tint::Red);
  EXPECT_GT(at1[0].y, at1[1].y) << "facts downwards from the top";
  EXPECT_LT(at1[4].y, at1[3].y) << "the comment below the facts";
  EXPECT_EQ(reviewTexts(review, 2, 800, 600).size(), 4u) << "no comment at move 2";
}

}  // namespace
}  // namespace korvo::app
