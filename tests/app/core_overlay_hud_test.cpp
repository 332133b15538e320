/*
 * Checks what is drawn over the board: numbers, clocks, the pulse, the credits, the buttons, the
 * record and score shown, and where they land in the window. Placed glyph cells are turned back
 * into text by rowText, one character per 25-unit column, so a single string checks signs and
 * positions together; numberCells and clockRow first bring counted arrays into that common form.
 * The cases driven by state fill a ClientState by hand and compare what free functions such as
 * hudButtons, shownRecord and hudModelOf make of it with a table. The clock rows take a GameClock
 * through one black and one white turn, and the layout cases map rectangles from units to pixels
 * and hold them against the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/app/core/clock_hud.h"
#include "client/app/core/hud_layout.h"
#include "client/app/core/hud_model.h"
#include "client/app/core/labels.h"
#include "client/app/core/menu_layout.h"
#include "client/render/glyph_map.h"

namespace korvo::app {
namespace {

// A row of placed cells as text: column k holds the sign drawn at
// x = firstX + 25 k; cells off that grid or off the row show as '#'.
std::string rowText(const std::vector<PlacedCell>& cells, float firstX, size_t columns) {
  // Blanks stand for columns without a cell, so the leading spaces of an expected string check
  // where the first sign stands.
  std::string text(columns, ' ');
  for (const PlacedCell& c : cells) {
    const float column = (c.x - firstX) / kGlyphAdvance;
    const auto k = static_cast<size_t>(column);
    const char32_t sign = render::kOrangeCells[c.cell];
    // Steps of 25 are exact in float, so the round trip through an integer finds a cell between
    // two columns: x = 60 from 0 gives 2.4, k = 2, and 2 is not 2.4. One such cell turns the whole
    // result into "#", which equals no expected row. Signs above 0x7F are refused because text
    // holds one byte per column.
    if (column < 0 || static_cast<float>(k) != column || k >= columns || sign > 0x7F) return "#";
    text[k] = static_cast<char>(sign);
  }
  return text;
}

std::vector<PlacedCell> numberCells(int value) {
  // offset() is where the first digit shown starts, so short numbers start further right: 305 has
  // three glyphs at 50, 75 and 100 and ends at 125.
  const NumberGlyphs n = numberGlyphs(value);
  std::vector<PlacedCell> cells;
  for (size_t i = 0; i < n.count(); ++i)
    cells.push_back({n.data()[i], n.offset() + kGlyphAdvance * static_cast<float>(i)});
  return cells;
}

std::vector<PlacedCell> clockRow(int64_t elapsed, float secondsEnd) {
  const ClockCells c = clockCells(elapsed, secondsEnd);
  // Only the first count cells of the array belong to this clock; the rest must not reach rowText.
  return {c.cells.begin(), c.cells.begin() + static_cast<std::ptrdiff_t>(c.count)};
}

// The cases hold both ends of the range: -3 shows as 0, and 12345 as 9999 rather than its low
// digits 2345. Zero still shows one digit.
TEST(DrawNumber, DigitsStartAtTheFirstNonZeroOneAndEndAt125) {
  // Columns are drawNumber's x + 25 .. x + 125, one per digit place.
  const struct {
    int value;
    const char* shown;
  } cases[] = {
      {0, "    0"},
      {7, "    7"},
      {10, "   10"},
      {305, "  305"},
      {1000, " 1000"},
      {9999, " 9999"},
      {-3, "    0"},     // a clock running backwards shows 0, never a stray
                         // cell
      {12345, " 9999"},  // four digit places only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rowText(numberCells(c.value), 0, 5), c.shown) << c.value;
  }
}

// The last of the seven columns starts at 100 and so ends at 125. Seconds are padded to two
// digits, minutes are not, and minutes do not roll over into hours: 3600 is 60:00.
TEST(HudClock, MinutesColonAndTwoDigitSecondsEndAtTheGivenX) {
  // The HUD clock's seconds end at 125; columns from the minutes' thousands at -50.
  const struct {
    int64_t elapsed;
    const char* shown;
  } cases[] = {
      {0, "   0:00"},   {5, "   0:05"},   {59, "   0:59"},   {60, "   1:00"},
      {605, "  10:05"}, {600, "  10:00"}, {3600, "  60:00"}, {-20, "   0:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rowText(clockRow(c.elapsed, 125), -50, 7), c.shown) << c.elapsed;
  }
}

TEST(HudClock, TenMinutesFiveSecondsIsOneZeroColonZeroFive) {
  const std::vector<PlacedCell> row = clockRow(605, 125);
  ASSERT_EQ(row.size(), 5u);
  // Raw cell numbers, without the sign table that rowText reads: 0, 1 and 5 are cells 30, 31 and
  // 35, so a digit's cell is 30 plus its value.
  const uint8_t expected[] = {31, 30, render::kColonCell, 30, 35};
  const float xs[] = {0, 25, 50, 75, 100};
  for (size_t i = 0; i < row.size(); ++i) {
    EXPECT_EQ(row[i].cell, expected[i]) << i;
    EXPECT_FLOAT_EQ(row[i].x, xs[i]) << i;
  }
}

TEST(OptionsTimeRow, LabelThenMinutesAndSecondsOfTheLimit) {
  // Columns from the label's start at -250.
  std::vector<PlacedCell> row;
  const Label& minutes = labels::kMinutes;
  for (size_t i = 0; i < minutes.size(); ++i) {
    row.push_back({minutes[i], TimeRow::kLabelX + kGlyphAdvance * static_cast<float>(i)});
  }
  const struct {
    int limit;
    const char* shown;
  } cases[] = {
      {600, "MINUTOS  10:00"}, {30, "MINUTOS   0:30"}, {3600, "MINUTOS  60:00"}, {605, "MINUTOS  10:05"}};
  for (const auto& c : cases) {
    std::vector<PlacedCell> cells = row;
    // With the label at -250, column 13 starts at -250 + 13 * 25 = 75, so the seconds end at 100.
    // The seven signs of the label take columns 0 to 6 and 10:00 takes 9 to 13, which leaves two
    // blanks between them.
    const std::vector<PlacedCell> time = clockRow(c.limit, TimeRow::kSecondsEnd);
    cells.insert(cells.end(), time.begin(), time.end());
    EXPECT_EQ(rowText(cells, TimeRow::kLabelX, 14), c.shown) << c.limit;
  }
  // A time being typed stands where the time ends, a cursor after it.
  const struct {
    const char* typed;
    const char* shown;
  } typing[] = {{"", "MINUTOS      _"}, {"2:3", "MINUTOS   2:3_"}, {"60:00", "MINUTOS 60:00_"}};
  for (const auto& t : typing) {
    std::vector<PlacedCell> cells = row;
    // The cursor takes the last column, so the typed signs end one column before it: 2:3 fills
    // columns 10 to 12 and the cursor 13.
    const ClockCells typed = typedTimeCells(t.typed, TimeRow::kSecondsEnd);
    cells.insert(cells.end(), typed.cells.begin(),
                 typed.cells.begin() + static_cast<std::ptrdiff_t>(typed.count));
    EXPECT_EQ(rowText(cells, TimeRow::kLabelX, 14), t.shown) << t.typed;
  }
}

TEST(HudPulse, SwingsBetweenHalfAndFullInStepsOfAFortieth) {
  HudPulse pulse;
  // The value before the first step is kept too, so an index into values equals the number of
  // steps taken. Twenty steps of 0.025 go from 1 down to 0.5 and twenty go back, a period of 40;
  // frame 200 ends the fifth period and shows that rounding has not piled up.
  std::vector<float> values = {pulse.value()};
  for (int frame = 1; frame <= 200; ++frame) {
    pulse.step();
    values.push_back(pulse.value());
  }
  const struct {
    int frame;
    float value;
  } marks[] = {{0, 1.0f}, {1, 0.975f}, {20, 0.5f}, {21, 0.525f}, {40, 1.0f}, {41, 0.975f}, {200, 1.0f}};
  for (const auto& m : marks)
    EXPECT_FLOAT_EQ(values[static_cast<size_t>(m.frame)], m.value) << "frame " << m.frame;
  EXPECT_FLOAT_EQ(*std::min_element(values.begin(), values.end()), 0.5f);
  EXPECT_FLOAT_EQ(*std::max_element(values.begin(), values.end()), 1.0f);
}

TEST(CreditsScroll, RestartsAtTheRightEdgeFirstThenMovesOnePixelPerFrame) {
  constexpr int kWidth = 800;
  CreditsScroll credits;
  credits.step(kWidth);
  EXPECT_EQ(credits.x(), kWidth + 1) << "starts far left, so the first frame restarts it";
  credits.step(kWidth);
  EXPECT_EQ(credits.x(), kWidth);

  int frames = 0;
  // Stops one step short of the restart, at -1649, which takes 800 + 1649 = 2449 steps from x =
  // 800. The bound of 10000 ends the loop should x stop falling.
  while (credits.x() > CreditsScroll::kRestartAt + 1 && frames < 10000) {
    credits.step(kWidth);
    ++frames;
  }
  EXPECT_EQ(credits.x(), -1649);
  EXPECT_EQ(frames, kWidth + 1649) << "one pixel per frame";
  credits.step(kWidth);
  EXPECT_EQ(credits.x(), kWidth + 1) << "restarts when it reaches -1650";
  // The width is read only on a restart: x goes from 801 to 800 although 1024 is passed.
  credits.step(1024);
  EXPECT_EQ(credits.x(), kWidth) << "a new width counts from the next restart";
}

// While playing, the buttons wait for Waiting::Human; while marking, they stay even when
// Waiting::Server is set. The names are compared as a list, so their order counts as well.
TEST(HudButtons, OfferedByPhase) {
  const struct {
    const char* name;
    GamePhase phase;
    bool blackHuman;
    std::vector<int> names;
  } cases[] = {
      {"human to move", {Phase::Playing, Waiting::Human}, true, {kPassButton, kUndoButton}},
      {"computer thinking", {Phase::Playing, Waiting::Server}, true, {}},
      {"stones settling", {Phase::Playing, Waiting::Stones}, true, {}},
      {"marking", {Phase::Marking, Waiting::Human}, true, {kCountButton, kUndoButton}},
      {"marking, computers only: no turn to go back to",
       {Phase::Marking, Waiting::Human},
       false,
       {kCountButton}},
      {"marking while a mark is asked", {Phase::Marking, Waiting::Server}, true, {kCountButton, kUndoButton}},
      {"scored", {Phase::Counted, Waiting::Nothing}, true, {kReplayButton}},
      {"replaying", {Phase::Replay, Waiting::Nothing}, true, {}},
  };
  for (const auto& c : cases) {
    ClientState s;
    s.phase = c.phase;
    // White's flag keeps its default, so black's flag alone turns the marking case into a game
    // between computers.
    s.isHuman[kBlack] = c.blackHuman;
    const HudButtons b = hudButtons(s);
    std::vector<int> names;
    for (size_t i = 0; i < b.count; ++i) names.push_back(b.buttons[i].name);
    EXPECT_EQ(names, c.names) << c.name;
  }
}

// The second button stands 96 units below the first. With the 64-unit buttons of the layout test,
// 32 units stay free between them.
TEST(HudButtons, CellsAndPlacesFromTheButtonOrigin) {
  ClientState s;
  s.phase = {Phase::Playing, Waiting::Human};
  HudButtons b = hudButtons(s);
  ASSERT_EQ(b.count, 2u);
  EXPECT_EQ(b.buttons[0].cell, kPassCell);
  EXPECT_FLOAT_EQ(b.buttons[0].x, -64);
  EXPECT_FLOAT_EQ(b.buttons[0].y, -224);
  EXPECT_EQ(b.buttons[1].cell, kUndoCell);
  EXPECT_FLOAT_EQ(b.buttons[1].y, -320);

  s.phase = {Phase::Counted, Waiting::Nothing};
  b = hudButtons(s);
  ASSERT_EQ(b.count, 1u);
  EXPECT_EQ(b.buttons[0].cell, kReplayCell);
  EXPECT_FLOAT_EQ(b.buttons[0].y, -224) << "replay takes the count button's place";
}

TEST(HudRecord, ReplayShowsItsRecordAndPulsesByItsParity) {
  GameHistory history;
  BoardState record;
  for (int move = 1; move <= 3; ++move) {
    record.moveNumber = move + 1;
    history.append(record);
  }
  ClientState s;
  s.currentColour = kWhite;
  EXPECT_EQ(shownRecord(s, history).moveNumber, 4) << "the live record outside the replay";
  EXPECT_EQ(pulsingColour(s), kWhite);

  s.phase = {Phase::Replay, Waiting::Nothing};
  const struct {
    int index;
    int moveNumber;
    int pulsing;
  } cases[] = {{2, 1, kBlack}, {3, 2, kWhite}, {4, 3, kBlack}, {9, 4, kWhite}};
  // In the replay the record shown has the number index - 1: index 2 gives 1, the position before
  // the three records appended here, and index 9 lies past the end and stays at the last record,
  // 4. An even index pulses black and an odd one white; currentColour is white throughout and has
  // no say.
  for (const auto& c : cases) {
    s.replayIndex = c.index;
    EXPECT_EQ(shownRecord(s, history).moveNumber, c.moveNumber) << c.index;
    EXPECT_EQ(pulsingColour(s), c.pulsing) << c.index;
  }
}

// The model the HUD draws from: each colour's prisoners are the other
// colour's stones taken, of the record shown; the score table's texts only
// while it shows.
TEST(HudModel, ShowsTheRecordShownWithEachColoursPrisoners) {
  // Two records with different counts tell the live record from a replayed one. whiteCaptured
  // counts white stones taken, so it must come out as black's prisoners: 7 and 5 live, 3 and 1 for
  // the record numbered 2.
  GameHistory history;
  BoardState record;
  record.moveNumber = 2;
  record.whiteCaptured = 3;  // black's prisoners
  record.blackCaptured = 1;
  history.append(record);
  record.moveNumber = 3;
  record.whiteCaptured = 7;
  record.blackCaptured = 5;
  history.append(record);
  wire::ScoreReport score;
  score.blackTotal = 47;
  score.whiteTotal = 46;
  const struct {
    Phase phase;
    int replayIndex;
    int moveNumber, blackPrisoners, whitePrisoners;
    bool inGame, scoreTable;
  } cases[] = {
      {Phase::Playing, 0, 3, 7, 5, true, false},
      {Phase::Replay, 3, 2, 3, 1, true, false},
      {Phase::Counted, 0, 3, 7, 5, false, true},
  };
  for (const auto& c : cases) {
    ClientState s;
    s.phase = {c.phase, Waiting::Human};
    // The index is 0 outside the replay and the last record is shown all the same, so it matters
    // only in Phase::Replay.
    s.replayIndex = c.replayIndex;
    const HudModel m = hudModelOf(s, history, score);
    const int at = static_cast<int>(c.phase);
    EXPECT_EQ(m.moveNumber, c.moveNumber) << at;
    EXPECT_EQ(m.blackPrisoners, c.blackPrisoners) << at;
    EXPECT_EQ(m.whitePrisoners, c.whitePrisoners) << at;
    EXPECT_EQ(m.inGame, c.inGame) << at;
    EXPECT_EQ(m.scoreTable, c.scoreTable) << at;
    EXPECT_EQ(m.tableTexts.empty(), !c.scoreTable) << at;
    EXPECT_EQ(m.buttons.count, hudButtons(s).count) << at;
  }
}

// Waiting is Nothing in each case, so the phase alone decides. The HUD and the score table are
// opposites in each row: exactly one of them shows.
TEST(HudParts, ScoreTableReplacesTheHudUntilTheReplayAndTheClockStopsForMarking) {
  const struct {
    Phase phase;
    bool hud, table, clock, connecting;
  } cases[] = {
      {Phase::Playing, true, false, true, false},
      {Phase::Marking, true, false, false, false},
      {Phase::Counted, false, true, false, false},
      {Phase::Replay, true, false, false, false},
      {Phase::Review, true, false, false, false},
      {Phase::Starting, true, false, true, true},
      {Phase::ReviewLoading, true, false, false, true},
      // After a refused game or a failed engine, under the box that says so.
      {Phase::Title, true, false, true, false},
  };
  for (const auto& c : cases) {
    ClientState s;
    s.phase = {c.phase, Waiting::Nothing};
    const int at = static_cast<int>(c.phase);
    EXPECT_EQ(showsInGameHud(s), c.hud) << at;
    EXPECT_EQ(showsScoreTable(s), c.table) << at;
    EXPECT_EQ(showsClock(s), c.clock) << at;
    EXPECT_EQ(showsConnecting(s), c.connecting) << at;
  }
}

TEST(HudLayout, HudAndButtonsStayInsideWindowsDownTo320x240) {
  using P = HudPlaces;
  const GlyphBox glyph;
  constexpr float kButtonSize = 64;
  // From the white label (the leftmost) to the digits' end, and from the
  // clock up to the top of the turn label.
  const Rect hud{P::kWhiteX, P::kClockY, P::kNumberEnd, P::kTurnY + glyph.height};
  ClientState marking;
  marking.phase = {Phase::Marking, Waiting::Human};
  marking.isHuman[kBlack] = true;
  ClientState humanTurn;
  humanTurn.phase = {Phase::Playing, Waiting::Human};
  struct Size {
    int width, height;
  };
  for (const Size& size :
       {Size{800, 600}, Size{400, 300}, Size{320, 240}, Size{1280, 1024}, Size{400, 600}}) {
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
    const Rect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    EXPECT_TRUE(window.contains(hudPlace(size.width, size.height).toPixels(hud))) << where;
    // Marking offers count and undo, a human's turn pass and undo. Replay takes the count button's
    // place, so these two states cover its position as well.
    for (const ClientState& state : {marking, humanTurn}) {
      const HudButtons offered = hudButtons(state);
      for (size_t i = 0; i < offered.count; ++i) {
        const HudButton& b = offered.buttons[i];
        const Rect button{b.x, b.y, b.x + kButtonSize, b.y + kButtonSize};
        EXPECT_TRUE(window.contains(buttonPlace(size.width, size.height).toPixels(button)))
            << where << " " << b.name;
      }
    }
  }
  // The start window keeps the layout's own pixels.
  const OverlayPlace start = menuPlace(800, 600);
  EXPECT_FLOAT_EQ(start.scale, 1);
  // The menu's origin lies 536 pixels above the bottom of the window, which is 64 below the top of
  // 600.
  EXPECT_FLOAT_EQ(start.y, 536);
  EXPECT_FLOAT_EQ(overlayScale(400, 300), 0.5f);
  // The scale fits the smaller of width / 800 and height / 600: here 1.25 and 0.5, so 0.5.
  EXPECT_FLOAT_EQ(overlayScale(1000, 300), 0.5f) << "the height decides in a wide window";
  EXPECT_FLOAT_EQ(overlayScale(400, 600), 0.5f) << "the width decides in a narrow one";
}

}  // namespace
}  // namespace korvo::app

namespace korvo::app {
namespace {

// Reads the signs only and ignores where they stand; the fit is checked apart. The digits, colon,
// slash and x of these rows each fit one char.
std::string rowSigns(const ClockRow& row) {
  std::string text;
  for (size_t i = 0; i < row.count; ++i) text += static_cast<char>(render::kOrangeCells[row.cells[i]]);
  return text;
}

// Both colours' rows under each clock that loses on time: their texts,
// which warns, and that both fit under the HUD's line at 800 x 600.
TEST(HudClockRows, EachColoursTimeAndItsPeriodsOrStonesFitUnderTheHudLine) {
  struct Case {
    TimeControl clock;
    int64_t blackThinks, whiteThinks;  // black moves, then white thinks
    const char* black;
    const char* white;
    bool whiteWarns;
  };
  // Black's time is read after the move. In byo-yomi 70 s is 10 s into the first period, which the
  // move gives back: 5x0:30. In the Canadian case 5500 s is 100 s into the 3600, leaving 24 stones
  // and 3500 s, or 58:20. Fischer gives 300 - 300 + 10 = 0:10.
  const Case cases[] = {
      {{0, ClockKind::Absolute, 600}, 19, 595, "9:41", "0:05", true},
      {{0, ClockKind::ByoYomi, 60, 5, 30}, 70, 61, "5x0:30", "5x0:29", false},
      {{0, ClockKind::ByoYomi, 60, 5, 30}, 10, 150, "0:50", "3x0:00", true},
      {{0, ClockKind::Canadian, 5400, 25, 3600}, 5500, 10, "24/58:20", "89:50", false},
      {{0, ClockKind::Fischer, 300, 0, 0, 10}, 300, 400, "0:10", "0:00", true},
  };
  const Rect column{697, 0, 800, 56};  // under the HUD line, in pixels
  const OverlayPlace hud = hudPlace(800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.black);
    GameClock clock;
    clock.reset(c.clock);
    clock.startTurn(kBlack, 1000);
    clock.moveMade(1000 + c.blackThinks);
    // Each turn counts from its own start, so the two starts need not be in order: in the Canadian
    // case black moves at 6500 and white starts at 2000, yet white shows 5400 - 10 s = 89:50.
    clock.startTurn(kWhite, 2000);
    // White is still thinking, so nothing is given back. In byo-yomi 150 s is 90 s past the main
    // time, the very end of the third period, which still counts: 3x0:00. Fischer's 400 s out of
    // 300 stops at 0:00 instead of going negative.
    const ClockRows rows = clockRows(clock, 2000 + c.whiteThinks);
    ASSERT_TRUE(rows.shown);
    EXPECT_EQ(rowSigns(rows.rows[kBlack]), c.black);
    EXPECT_EQ(rowSigns(rows.rows[kWhite]), c.white);
    EXPECT_FALSE(rows.rows[kBlack].warns) << "only the colour to move warns";
    EXPECT_EQ(rows.rows[kWhite].warns, c.whiteWarns);
    EXPECT_GT(rows.rows[kBlack].y, rows.rows[kWhite].y) << "black's row above white's";
    for (const ClockRow& row : rows.rows) {
      const GlyphBox glyph;
      // The last glyph counts with its full cell width, not the 25-unit advance. With cells 32
      // wide, the eight signs of 24/58:20 take 7 * 25 + 32 = 207 units, so they must shrink to
      // about half to fit a column 103 pixels wide; the bound of 0.4 below limits that shrinking.
      const float right = row.textX + kGlyphAdvance * static_cast<float>(row.count - 1) + glyph.width;
      const Rect units{row.x, row.y, row.x + right * rows.scale, row.y + glyph.height * rows.scale};
      const Rect drawn = hud.toPixels(units);
      EXPECT_TRUE(column.contains(drawn))
          << drawn.left << "," << drawn.bottom << " - " << drawn.right << "," << drawn.top;
      EXPECT_GE(rows.scale * hud.scale, 0.4f) << "still readable";
    }
  }
  // The limit per move keeps the turn's clock, and none shows none.
  for (const ClockKind kind : {ClockKind::PerMove, ClockKind::None}) {
    GameClock clock;
    // No turn is started: the kind given to reset is enough to keep the rows away.
    clock.reset(TimeControl{600, kind});
    EXPECT_FALSE(clockRows(clock, 0).shown);
  }
}

}  // namespace
}  // namespace korvo::app
