/*
 * Turns a score report, or a loss on time, into placed texts for a table whose origin is at the
 * top left and whose rows go down in negative y. scoreTableTexts takes black's lead once and
 * derives from it the headline, the pulsing name and white's total, so the three agree. Figures
 * are aligned by the end of their whole points, names and the move count by the table's right
 * side. scoreTablePanel is then given the finished list and encloses it.
 */
#include "client/app/core/score_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "client/app/core/hud_layout.h"
#include "client/app/core/messages.h"
#include "client/app/core/opponent.h"
#include "client/render/glyph_map.h"
#include "go/komi.h"

namespace korvo::app {

namespace {

// Followed by the margin.
constexpr Message kBlackWinsBy{"Pretas ganham por ", "Black wins by "};
constexpr Message kWhiteWinsBy{"Brancas ganham por ", "White wins by "};
constexpr Message kDraw{"Empate", "Draw"};
constexpr Message kBlackWinsOnTime{"Pretas ganham por tempo", "Black wins on time"};
constexpr Message kWhiteWinsOnTime{"Brancas ganham por tempo", "White wins on time"};

// The size is tested first, so that toGlyphs has a cell for each byte of the text. A negative
// result from it counts as not drawable.
constexpr bool drawable(std::string_view text) {
  std::array<uint8_t, kLabelCapacity> cells{};
  return text.size() <= cells.size() && render::toGlyphs(text, cells.data()) >= 0;
}
constexpr bool drawableInBoth(const Message& m) { return drawable(m.portuguese) && drawable(m.english); }
// Checked while compiling: a reworded or newly translated result that the sheet cannot draw stops
// the build. The figures added after the words are not covered.
static_assert(drawableInBoth(kBlackWinsBy) && drawableInBoth(kWhiteWinsBy) && drawableInBoth(kDraw) &&
                  drawableInBoth(kBlackWinsOnTime) && drawableInBoth(kWhiteWinsOnTime),
              "the result's words are in the orange sheet");

// "6.5", "12": whole points, and the half point when there is one (or
// ".0" without one, when `tenths`).
std::string points(int halfPoints, bool tenths = false) {
  // An odd count has a half point; the test is against 0 because -13 % 2 is -1 in C++. So 7 gives
  // "3.5", -13 gives "-6.5", and 12 gives "6", or "6.0" with `tenths`.
  const char* fraction = halfPoints % 2 != 0 ? ".5" : (tenths ? ".0" : "");
  // -0.5 has no whole point to carry its sign.
  return (halfPoints < 0 && halfPoints / 2 == 0 ? "-0" : std::to_string(halfPoints / 2)) + fraction;
}

// The table's places in its units: rows by the lower edge of their cells,
// the figure columns by the end of their whole points (a total's or the
// komi's fraction follows).
constexpr float kRowHeight = 40;
constexpr float kResultY = -32;
// Going down from the result at -32, the names stand at -88, the captures at -128, and the rows
// after them 40 lower each time, to the total at -248. The counts, with their own gap, stand at
// -304.
constexpr float kNamesY = kResultY - kRowHeight - 16;  // a gap under the result
constexpr float kCapturesY = kNamesY - kRowHeight;
constexpr float kTerritoryY = kCapturesY - kRowHeight;
constexpr float kKomiY = kTerritoryY - kRowHeight;
constexpr float kTotalY = kKomiY - kRowHeight;
constexpr float kCountsY = kTotalY - kRowHeight - 16;  // dame and moves
constexpr float kFractionCells = 2;                    // ".5" after a figure
// Row labels run from 0 up to ten cells ("TERRITÓRIO").
constexpr float kBlackEnd = 375;
constexpr float kWhiteEnd = 575;
// The fraction of white's figures sticks out past kWhiteEnd, so the table's right side lies two
// cells beyond it.
constexpr float kTableRight = kWhiteEnd + kFractionCells * kGlyphAdvance;

float width(const Label& l) { return kGlyphAdvance * static_cast<float>(l.size()); }

}  // namespace

std::string resultWords(int blackLead, Language language) {
  if (blackLead == 0) return std::string(kDraw.in(language));
  const Message& winner = blackLead > 0 ? kBlackWinsBy : kWhiteWinsBy;
  return std::string(winner.in(language)) + points(std::abs(blackLead));
}

std::vector<TableText> scoreTableTexts(const wire::ScoreReport& score, int moves, Language language) {
  std::vector<TableText> out;
  const auto add = [&out](const Label& text, float x, float y, Tint tint, bool pulses = false) {
    out.push_back(TableText{text, x, y, tint, pulses});
  };
  // A figure whose whole points end at `end`.
  const auto figure = [&](const std::string& text, float end, float y) {
    // Only the cells before the point count for the start: "43.5" begins two cells left of `end`
    // and its ".5" runs past it, so "7" and "43.5" keep their units in one column. A figure
    // without a point ends exactly at `end`.
    const size_t whole = text.find('.');
    const float wholeCells = static_cast<float>(whole == std::string::npos ? text.size() : whole);
    add(labelAsWritten(text), end - wholeCells * kGlyphAdvance, y, Tint::Red);
  };
  const int lead = wire::blackLeadInHalfPoints(score);
  add(labelAsWritten(resultWords(lead, language)), 0, kResultY, Tint::White);

  // The names end where their column's fraction ends.
  const Label& black = labels::kBlack.in(language);
  const Label& white = labels::kWhite.in(language);
  // A lead of 0 makes neither this name nor white's pulse, in keeping with the draw in the
  // headline.
  add(black, kBlackEnd + kFractionCells * kGlyphAdvance - width(black), kNamesY, Tint::White, lead > 0);
  add(white, kTableRight - width(white), kNamesY, Tint::White, lead < 0);

  const struct {
    const Text& label;
    float y;
  } rows[] = {{labels::kCaptures, kCapturesY},
              {labels::kTerritory, kTerritoryY},
              {labels::kKomi, kKomiY},
              {labels::kTotal, kTotalY}};
  for (const auto& row : rows) add(row.label.in(language), 0, row.y, Tint::Green);
  figure(std::to_string(score.blackCaptures), kBlackEnd, kCapturesY);
  figure(std::to_string(score.whiteCaptures), kWhiteEnd, kCapturesY);
  figure(std::to_string(score.blackTerritory), kBlackEnd, kTerritoryY);
  figure(std::to_string(score.whiteTerritory), kWhiteEnd, kTerritoryY);
  figure(points(score.komiHalfPoints), kWhiteEnd, kKomiY);
  // Each total with one decimal, so that the two line up.
  const int blackHalves = 2 * score.blackTotal;
  // White's total comes from the lead, not from the report's own fields, so that the difference
  // shown equals the margin in the headline. With a black total of 40 and a lead of -7, the halves
  // are 80 and 87: "40.0" and "43.5".
  const int whiteHalves = blackHalves - lead;
  figure(points(blackHalves, true), kBlackEnd, kTotalY);
  figure(points(whiteHalves, true), kWhiteEnd, kTotalY);

  // "DAME 12" on the left, "JOGADAS 230" ending at the table's right.
  const Label& dame = labels::kDame.in(language);
  add(dame, 0, kCountsY, Tint::Green);
  const std::string dameCount = std::to_string(score.dame);
  // The end is counted forward from the label: its width, one blank cell and the digits. The count
  // thus starts one cell after the label, however many digits it has.
  figure(dameCount, width(dame) + kGlyphAdvance * static_cast<float>(1 + dameCount.size()), kCountsY);
  const Label& movesLabel = labels::kMoves.in(language);
  const std::string moveCount = std::to_string(moves);
  // Worked out from the right: the digits end at kTableRight, and the label ends one blank cell
  // before them. A longer count pushes the label to the left.
  const float movesStart = kTableRight - kGlyphAdvance * static_cast<float>(moveCount.size());
  add(movesLabel, movesStart - kGlyphAdvance - width(movesLabel), kCountsY, Tint::Green);
  figure(moveCount, kTableRight, kCountsY);
  return out;
}

std::vector<TableText> timeResultTexts(int loser, int moves, Language language) {
  std::vector<TableText> out;
  // A `loser` that is not kWhite gives white the win here, whereas the names below compare with
  // each colour. Pass one of the two colours, so that headline and pulse agree.
  const Message& result = loser == kWhite ? kBlackWinsOnTime : kWhiteWinsOnTime;
  out.push_back(TableText{labelAsWritten(result.in(language)), 0, kResultY, Tint::White, false});
  const Label& black = labels::kBlack.in(language);
  const Label& white = labels::kWhite.in(language);
  out.push_back(TableText{black, kBlackEnd + kFractionCells * kGlyphAdvance - width(black), kNamesY,
                          Tint::White, loser == kWhite});
  out.push_back(TableText{white, kTableRight - width(white), kNamesY, Tint::White, loser == kBlack});
  const Label& movesLabel = labels::kMoves.in(language);
  const std::string moveCount = std::to_string(moves);
  const float movesStart = kTableRight - kGlyphAdvance * static_cast<float>(moveCount.size());
  // With no figures to show for a game lost on time, the moves take the row of the captures, right
  // under the names, and the panel becomes shorter by itself.
  out.push_back(
      TableText{movesLabel, movesStart - kGlyphAdvance - width(movesLabel), kCapturesY, Tint::Green, false});
  out.push_back(TableText{labelAsWritten(moveCount), movesStart, kCapturesY, Tint::Red, false});
  return out;
}

Rect scoreTablePanel(const std::vector<TableText>& texts, const GlyphBox& glyph) {
  // No texts give an empty rectangle without the margin; front() below needs at least one.
  if (texts.empty()) return Rect{};
  const auto box = [&glyph](const TableText& t) {
    return Rect{t.x, t.y, t.x + kGlyphAdvance * static_cast<float>(t.text.size()), t.y + glyph.height};
  };
  Rect all = box(texts.front());
  // The width is counted in full cells and the height is the glyph's. Rows hang below the origin,
  // so the lower edge comes from the text with the smallest y.
  for (const TableText& t : texts) all = all.joined(box(t));
  return all.grown(kPanelMargin);
}

}  // namespace korvo::app
