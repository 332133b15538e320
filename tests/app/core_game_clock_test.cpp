/*
 * Checks the game clock, the HUD's message line and its wrapping with plain second counts, so no
 * real time has to pass. A clock gets its time control from reset and is then told when turns
 * start, pause, resume or end; each question hands it the current second, and the answer follows
 * from those calls. The time-system rules are also run without a clock, as a reading handed on
 * from move to move. The line tests check when a message shows, where it breaks, and that its
 * drawn pieces stay inside their column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/app/core/game_clock.h"
#include "client/app/core/game_state.h"
#include "client/app/core/hud_line.h"
#include "client/app/core/labels.h"
#include "client/app/core/overlay_place.h"

namespace korvo::app {
namespace {

// turnSeconds measures the running turn alone, while of(colour).usedSeconds adds up all of that
// colour's turns, so the two part as soon as a colour has a second turn.
TEST(GameClock, EachColourTimesItsOwnTurns) {
  GameClock clock;
  clock.reset(TimeControl{30});
  EXPECT_EQ(clock.turnSeconds(100), 0) << "no turn runs before the first";
  EXPECT_FALSE(clock.runOut(1000));
  clock.startTurn(kBlack, 100);
  EXPECT_EQ(clock.turnSeconds(112), 12);
  clock.startTurn(kWhite, 112);
  EXPECT_EQ(clock.turnSeconds(112), 0) << "the turn that starts shows zero";
  EXPECT_EQ(clock.turnSeconds(120), 8);
  EXPECT_EQ(clock.of(kBlack).usedSeconds(120), 12) << "black's clock stopped with its turn";
  EXPECT_EQ(clock.of(kWhite).usedSeconds(120), 8);
  // Starting a turn for the colour already on turn banks what has run and restarts the turn:
  // white's 112 to 125 stays as 13 used seconds, while turnSeconds falls back to 0.
  clock.startTurn(kWhite, 125);  // an undo gives white its turn again
  EXPECT_EQ(clock.of(kWhite).usedSeconds(125), 13) << "what white used before stays";
  EXPECT_EQ(clock.turnSeconds(125), 0);
}

// The limit is inclusive. With 30 seconds from second 1000, 1030 is still in time and 1031 is the
// first second that loses.
TEST(GameClock, ThePerMoveLimitRunsOutOnlyPastItsLastSecond) {
  const struct {
    int64_t after;
    bool runOut;
  } cases[] = {{0, false}, {29, false}, {30, false}, {31, true}, {5000, true}};
  for (const auto& c : cases) {
    GameClock clock;
    clock.reset(TimeControl{30});
    clock.startTurn(kBlack, 1000);
    EXPECT_EQ(clock.runOut(1000 + c.after), c.runOut) << c.after;
  }
}

// The warning needs a running turn and ten seconds or less: 19 seconds in leaves 11 and is quiet,
// 20 leaves 10 and warns. Past the limit the count stops at 0, so 45 seconds in does not show -15.
TEST(GameClock, TheHudClockCountsDownAndWarnsInItsLastTenSeconds) {
  const struct {
    int64_t after;
    int64_t left;
    bool warns;
  } cases[] = {{0, 30, false}, {19, 11, false}, {20, 10, true}, {29, 1, true}, {30, 0, true}, {45, 0, true}};
  for (const auto& c : cases) {
    GameClock clock;
    clock.reset(TimeControl{30});
    clock.startTurn(kBlack, 1000);
    EXPECT_EQ(clock.leftSeconds(1000 + c.after), c.left) << c.after;
    EXPECT_EQ(clock.warns(1000 + c.after), c.warns) << c.after;
  }
  GameClock idle;
  idle.reset(TimeControl{5});
  EXPECT_EQ(idle.leftSeconds(100), 5) << "before the first turn the whole limit shows";
  EXPECT_FALSE(idle.warns(100)) << "and nothing warns, though it is under ten seconds";
}

TEST(GameClock, APauseDoesNotCount) {
  GameClock clock;
  clock.reset(TimeControl{30});
  clock.startTurn(kWhite, 10);
  clock.pause(20);
  EXPECT_EQ(clock.turnSeconds(20), 10);
  // The turn had 10 seconds at the pause, and the 480 seconds up to the resume are left out. At
  // 510 it has therefore used 10 + 10 of its 30, and at 525 it has used 10 + 25 = 35, past the
  // limit.
  clock.resume(500);
  EXPECT_EQ(clock.turnSeconds(500), 10);
  EXPECT_EQ(clock.turnSeconds(525), 35);
  EXPECT_EQ(clock.leftSeconds(510), 10) << "what is left does not drain in the menu";
  EXPECT_TRUE(clock.runOut(525));
  clock.reset(TimeControl{30});
  EXPECT_EQ(clock.turnSeconds(525), 0) << "a new game starts both clocks at zero";
}

// A colour's moves of the given durations, then `thinking` seconds into
// its next turn: the time it has then.
TEST(GameClock, EveryTimeSystemCountsMovesPeriodsAndStones) {
  using K = ClockKind;
  // The fields in order are the per-move limit, the kind, the main time, the number of periods or
  // stones, the period's length and the increment. The 600 here sits in the per-move field to show
  // that the kind decides: a move of 5000 seconds still does not lose.
  const TimeControl none{600, K::None};
  const TimeControl perMove{30, K::PerMove};
  const TimeControl absolute{0, K::Absolute, 60};
  const TimeControl fischer{0, K::Fischer, 60, 0, 0, 10};
  const TimeControl byoYomi{0, K::ByoYomi, 60, 3, 30};
  const TimeControl byoYomiOnly{0, K::ByoYomi, 0, 3, 30};
  const TimeControl canadian{0, K::Canadian, 60, 5, 100};
  struct Case {
    const char* what;
    TimeControl control;
    // Finished moves, each of which gets the end-of-move rule of its time system.
    std::vector<int64_t> moves;
    // Seconds spent on a move that is not finished, so no increment, fresh period or stone is
    // credited for them.
    int64_t thinking;
    ClockReading left;  // overtime, seconds, count, lost
  };
  // Fischer {20, 30} then 5: 60 - 20 + 10 = 50, 50 - 30 + 10 = 30, and 25 are left. Byo-yomi {50}
  // then 41: 10 seconds finish the main time, 30 use up a period, and 1 more leaves 29 with 2
  // periods. Canadian {70, 20, 20} then 15: the first move goes 10 into the period and leaves 90
  // with 4 stones, the next two leave 50 with 2, and 35 remain. The count stays 0 during main
  // time.
  const Case cases[] = {
      {"none never runs out", none, {100, 5000}, 99999, {false, 0, 0, false}},
      {"per move: each move has the whole limit", perMove, {30, 29}, 30, {false, 0, 0, false}},
      {"per move: a second over", perMove, {}, 31, {false, 0, 0, true}},
      {"absolute drains", absolute, {20, 30}, 10, {false, 0, 0, false}},
      {"absolute: a second over loses", absolute, {20, 30}, 11, {false, 0, 0, true}},
      {"absolute: lost stays lost", absolute, {61}, 0, {false, 0, 0, true}},
      {"fischer adds after each move", fischer, {20, 30}, 5, {false, 25, 0, false}},
      {"fischer: a move at 0:00 still gains", fischer, {60}, 0, {false, 10, 0, false}},
      {"fischer: past the time loses", fischer, {20, 30}, 31, {false, 0, 0, true}},
      {"byo-yomi: main time first", byoYomi, {50}, 10, {false, 0, 0, false}},
      {"byo-yomi: the first period", byoYomi, {50}, 11, {true, 29, 3, false}},
      {"byo-yomi: a period to its last second", byoYomi, {50}, 40, {true, 0, 3, false}},
      {"byo-yomi: one second more takes a period", byoYomi, {50}, 41, {true, 29, 2, false}},
      {"byo-yomi: the last period to its end", byoYomi, {50}, 100, {true, 0, 1, false}},
      {"byo-yomi: past the last period", byoYomi, {50}, 101, {false, 0, 0, true}},
      {"byo-yomi: a move in a period keeps it", byoYomi, {70, 30}, 0, {true, 30, 3, false}},
      {"byo-yomi: a move after a period loses it", byoYomi, {70, 30, 31}, 0, {true, 30, 2, false}},
      {"byo-yomi without main time", byoYomiOnly, {}, 0, {true, 30, 3, false}},
      {"canadian: into the first period", canadian, {70}, 0, {true, 90, 4, false}},
      {"canadian: stones use up the period", canadian, {70, 20, 20}, 15, {true, 35, 2, false}},
      {"canadian: the last stone gives a new period",
       canadian,
       {70, 20, 20, 20, 20},
       0,
       {true, 100, 5, false}},
      {"canadian: main time to its end", canadian, {60, 50, 50}, 0, {true, 0, 3, false}},
      {"canadian: past the period", canadian, {60, 50, 50}, 1, {false, 0, 0, true}},
  };
  for (const Case& c : cases) {
    ClockReading t = startingTime(c.control);
    // Each reading is the input of the next move, so the order of the durations matters and a loss
    // has to carry through: the absolute case {61} is still lost after 0 further seconds.
    for (const int64_t d : c.moves) t = timeAfterMove(c.control, t, d);
    ClockReading left = timeAfter(c.control, t, c.thinking);
    // A colour that lost shows nothing left, whatever it was in.
    if (left.lost) left.overtime = false;
    EXPECT_EQ(left, c.left) << c.what << ": " << left.overtime << " " << left.seconds << " " << left.count
                            << " " << left.lost;
  }
}

// moveMade ends a turn without starting the other one, which leaves a gap that belongs to neither
// colour until the next startTurn.
TEST(GameClock, OnlyTheColourToMoveIsTimedAndNotWhileAStoneFalls) {
  GameClock clock;
  clock.reset(TimeControl{0, ClockKind::ByoYomi, 60, 2, 10});
  EXPECT_EQ(clock.reading(kBlack, 0), (ClockReading{false, 60, 0, false}));
  clock.startTurn(kBlack, 100);
  EXPECT_EQ(clock.reading(kWhite, 150), (ClockReading{false, 60, 0, false})) << "white waits untimed";
  EXPECT_TRUE(clock.warns(kBlack, 150)) << "ten seconds of main time left";
  EXPECT_FALSE(clock.warns(kWhite, 150));
  clock.moveMade(165);
  // Black thought for 65 seconds: 60 of main time and 5 of the first period. A move inside a
  // period gets it back whole, hence 10 seconds and still 2 periods.
  EXPECT_EQ(clock.reading(kBlack, 200), (ClockReading{true, 10, 2, false})) << "the fall is not timed";
  EXPECT_FALSE(clock.runOut(10000)) << "no turn runs while the stones fall";
  clock.startTurn(kWhite, 200);
  EXPECT_EQ(clock.leftSeconds(230), 30);
  clock.pause(230);
  clock.resume(900);
  EXPECT_EQ(clock.leftSeconds(900), 30) << "the menu stops the clock";
  // White has used 30 seconds before the pause and 40 after it, 70 in all: the main time and
  // exactly one period. A period goes only with the second after its end, so 941 is the first to
  // show 1 period, and 951 is the first past both.
  EXPECT_EQ(clock.reading(kWhite, 940), (ClockReading{true, 0, 2, false}));
  EXPECT_EQ(clock.reading(kWhite, 941), (ClockReading{true, 9, 1, false}));
  EXPECT_FALSE(clock.runOut(950));
  EXPECT_TRUE(clock.runOut(951)) << "white's two periods are gone";
  clock.startTurn(kBlack, 951);  // a take-back: no move counted
  // Without moveMade nothing is given back to white, so its loss stands, and black returns to the
  // reading it had after its own move.
  EXPECT_TRUE(clock.reading(kWhite, 951).lost);
  EXPECT_EQ(clock.reading(kBlack, 951), (ClockReading{true, 10, 2, false}));
}

TEST(HudLine, ShowsForItsSecondsAndANewerLineTakesItsPlace) {
  HudLine line;
  // at answers with a pointer to the text passed to show, or null when nothing is showing, so the
  // checks compare addresses and not wording.
  EXPECT_EQ(line.at(0), nullptr);
  line.show(labels::kTimeUp, 100);
  EXPECT_EQ(line.at(100), &labels::kTimeUp);
  // The end is exclusive: a line shown at 100 is there from 100 up to, but not including, 100 +
  // kShownSeconds.
  EXPECT_EQ(line.at(100 + HudLine::kShownSeconds - 1), &labels::kTimeUp);
  EXPECT_EQ(line.at(100 + HudLine::kShownSeconds), nullptr) << "gone after its seconds";
  line.show(labels::kTimeUp, 200, 2);
  line.show(labels::kWaiting, 201, 2);
  EXPECT_EQ(line.at(202), &labels::kWaiting) << "the newer line, for its own seconds";
  EXPECT_EQ(line.at(203), nullptr);
  line.show(labels::kTimeUp, 300);
  line.clear();
  EXPECT_EQ(line.at(300), nullptr) << "a new game clears it";
}

bool same(const Label& a, const Label& b) {
  // The sizes are compared first because this form of std::equal reads as many cells from b as a
  // has.
  return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

TEST(HudLine, BreaksAtBlanksAndCutsAWordLongerThanALine) {
  struct Case {
    Label text;
    size_t cells;
    std::vector<Label> lines;
  };
  // At 13 cells the text just fits; at 12 it breaks at the blank; at 5 the seven signs of the
  // second word are cut into five and two. Runs of blanks and blanks at the ends give no cells and
  // no empty lines, and zero cells or an empty text gives no lines at all.
  const std::vector<Case> cases = {
      {label("ponto ocupado"), 13, {label("ponto ocupado")}},
      {label("ponto ocupado"), 12, {label("ponto"), label("ocupado")}},
      {label("ponto ocupado"), 5, {label("ponto"), label("ocupa"), label("do")}},
      {label("a  b   c"), 3, {label("a"), label("b"), label("c")}},
      {label("  ko,  "), 9, {label("ko,")}},
      {label("ko"), 0, {}},
      {label(""), 4, {}},
  };
  for (const Case& c : cases) {
    const std::vector<Label> lines = wrappedLines(c.text, c.cells);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.cells;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(same(lines[i], c.lines[i])) << c.cells << " " << i;
  }
}

TEST(HudLine, EveryLineFitsTheHudColumnBetweenTheButtonsAndTheClock) {
  // At 800 x 600 the board's frame ends at x 695, the lower button at 88
  // above the bottom, the clock's larger last seconds reach 56 above it.
  const Rect column{697, 56, 800, 88};
  const GlyphBox glyph;
  for (const Text* text : {&labels::kTimeUp, &labels::kPointOccupied, &labels::kSuicide, &labels::kKoRetake,
                           &labels::kMoveRefused}) {
    for (const Language language : {Language::Portuguese, Language::English}) {
      const Label& line = text->in(language);
      const HudLineText placed = hudLineText(line, 800, 600);
      ASSERT_FALSE(placed.lines.empty());
      size_t cells = 0;
      for (size_t i = 0; i < placed.lines.size(); ++i) {
        const Label& piece = placed.lines[i];
        cells += piece.size();
        // Lines run downwards: top is the lower edge of the first line, and each further line lies
        // one step below it.
        const float bottom = placed.top - placed.step * static_cast<float>(i);
        // A piece of n signs spans n - 1 advances and one glyph width, because nothing follows its
        // last sign.
        const Rect drawn{
            placed.x, bottom,
            placed.x + (glyph.advance * static_cast<float>(piece.size() - 1) + glyph.width) * placed.scale,
            bottom + glyph.height * placed.scale};
        EXPECT_TRUE(column.contains(drawn))
            << i << ": " << drawn.left << "," << drawn.bottom << " - " << drawn.right << "," << drawn.top;
      }
      // Blanks are left out of both counts, since wrapping may drop them at a break; for the same
      // reason the drawn cells may be fewer than the text's but not more.
      size_t signs = 0;
      for (size_t i = 0; i < line.size(); ++i) signs += line[i] != label(" ")[0] ? 1 : 0;
      size_t drawnSigns = 0;
      for (const Label& piece : placed.lines)
        for (size_t i = 0; i < piece.size(); ++i) drawnSigns += piece[i] != label(" ")[0] ? 1 : 0;
      EXPECT_EQ(drawnSigns, signs) << "no sign is lost";
      EXPECT_LE(cells, line.size());
      EXPECT_GE(placed.scale, 0.2f) << "still readable";
    }
  }
  // A larger window draws it larger, at the same place in its units.
  const HudLineText small = hudLineText(labels::kKoRetake, 800, 600);
  const HudLineText large = hudLineText(labels::kKoRetake, 1600, 1200);
  EXPECT_FLOAT_EQ(large.scale, 2 * small.scale);
  EXPECT_FLOAT_EQ(large.x, 2 * small.x);
}

}  // namespace
}  // namespace korvo::app
