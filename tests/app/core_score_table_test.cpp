#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "client/app/core/opponent.h"
#include "client/app/core/score_table.h"
#include "client/render/glyph_map.h"

namespace korvo::app {
namespace {

wire::ScoreReport totals(int black, int white) {
  wire::ScoreReport score;
  score.blackTotal = black;
  score.whiteTotal = white;  // as the client keeps it: the komi's whole points in it
  return score;
}

TEST(ScoreResult, SaysWhoWonAndByHowMuchInTheClientsLanguage) {
  const struct {
    int black, white;
    const char* portuguese;
    const char* english;
  } cases[] = {
      {0, 6, "Brancas ganham por 6.5", "White wins by 6.5"},  // nothing on the board but the komi
      {46, 46, "Brancas ganham por 0.5", "White wins by 0.5"},
      {47, 46, "Pretas ganham por 0.5", "Black wins by 0.5"},
      {80, 6, "Pretas ganham por 73.5", "Black wins by 73.5"},
      {0, 367, "Brancas ganham por 367.5", "White wins by 367.5"},  // all 361 points and the komi
  };
  for (const auto& c : cases) {
    const int lead = wire::blackLeadInHalfPoints(totals(c.black, c.white));
    EXPECT_EQ(resultWords(lead, Language::Portuguese), c.portuguese) << c.black << " to " << c.white;
    EXPECT_EQ(resultWords(lead, Language::English), c.english) << c.black << " to " << c.white;
  }
  // A whole komi would allow a draw and whole margins.
  EXPECT_EQ(resultWords(0, Language::Portuguese), "Empate");
  EXPECT_EQ(resultWords(0, Language::English), "Draw");
  EXPECT_EQ(resultWords(24, Language::Portuguese), "Pretas ganham por 12");
  EXPECT_EQ(resultWords(-2, Language::English), "White wins by 1");
}

std::vector<uint8_t> cells(const Label& l) { return {l.data(), l.data() + l.size()}; }

TEST(ScoreResult, RunTimeTextsTakeTheSheetsCellsAsCompiledLabelsDo) {
  constexpr Label compiled = label("Brancas ganham por 6.5");
  EXPECT_EQ(cells(labelAsWritten("Brancas ganham por 6.5")), cells(compiled));
  EXPECT_EQ(cells(labelAsWritten("TERRITÓRIO")), cells(labels::kTerritory.in(Language::Portuguese)));
  // A sign the sheet lacks, or a broken sequence, shows as a question mark.
  const uint8_t question = static_cast<uint8_t>(render::glyphCell(U'?'));
  EXPECT_EQ(cells(labelAsWritten("A\x01\xC3")), (std::vector<uint8_t>{0, question, question}));
  EXPECT_EQ(labelAsWritten(std::string(200, 'A')).size(), kLabelCapacity);
}

// The table as text: each text's cells in a grid of 25-unit columns, one
// line per row from the top; a text off the grid shows as '#'.
std::string picture(const std::vector<TableText>& texts) {
  std::map<float, std::string, std::greater<>> rows;
  for (const TableText& t : texts) {
    std::string& row = rows[t.y];
    const float column = t.x / 25;
    if (column < 0 || column != static_cast<float>(static_cast<int>(column))) return "#";
    size_t k = static_cast<size_t>(column);
    for (size_t i = 0; i < t.text.size(); ++i, ++k) {
      if (row.size() <= k) row.resize(k + 1, ' ');
      if (row[k] != ' ') return "# overlap at " + row;
      const char32_t sign = render::kOrangeCells[t.text[i]];
      row[k] = sign < 0x80 ? static_cast<char>(sign) : '~';  // accented letters
    }
  }
  std::string out;
  for (const auto& [y, row] : rows) out += row + "\n";
  return out;
}

TEST(ScoreTable, ColumnsOfFiguresUnderTheNamesInBothLanguages) {
  wire::ScoreReport score = totals(43, 57);
  score.blackCaptures = 3;
  score.whiteCaptures = 12;
  score.blackTerritory = 40;
  score.whiteTerritory = 39;
  score.dame = 2;
  EXPECT_EQ(picture(scoreTableTexts(score, 230, Language::Portuguese)),
            "Brancas ganham por 14.5\n"
            "           PRETAS BRANCAS\n"
            "CAPTURAS      3      12\n"
            "TERRIT~RIO   40      39\n"
            "KOMI                  6.5\n"
            "TOTAL        43.0    57.5\n"
            "DAME 2        JOGADAS 230\n");
  EXPECT_EQ(picture(scoreTableTexts(score, 230, Language::English)),
            "White wins by 14.5\n"
            "            BLACK   WHITE\n"
            "CAPTURES      3      12\n"
            "TERRITORY    40      39\n"
            "KOMI                  6.5\n"
            "TOTAL        43.0    57.5\n"
            "DAME 2          MOVES 230\n");
}

// The game's komi in its row, the totals and the result: a handicap
// game's 0.5, a komi below zero, and a whole komi that draws.
TEST(ScoreTable, TheGamesKomiIsItsRowAndCountsInTheTotalAndResult) {
  wire::ScoreReport score = totals(43, 57);
  score.whiteTerritory = 51;
  struct KomiCase {
    int halfPoints;
    const char* komi;
    const char* white;
    const char* result;
  };
  const KomiCase cases[] = {
      {1, "KOMI                  0.5", "TOTAL        43.0    51.5", "Brancas ganham por 8.5"},
      {-1, "KOMI                 -0.5", "TOTAL        43.0    50.5", "Brancas ganham por 7.5"},
      {-17, "KOMI                 -8.5", "TOTAL        43.0    42.5", "Pretas ganham por 0.5"},
      {-16, "KOMI                 -8", "TOTAL        43.0    43.0", "Empate"},
  };
  for (const KomiCase& c : cases) {
    const std::string table =
        picture(scoreTableTexts(wire::withKomi(score, c.halfPoints), 9, Language::Portuguese));
    EXPECT_NE(table.find(std::string(c.komi) + "\n"), std::string::npos) << table;
    EXPECT_NE(table.find(std::string(c.white) + "\n"), std::string::npos) << table;
    EXPECT_EQ(table.substr(0, table.find('\n')), c.result) << table;
  }
}

TEST(ScoreTable, TheWinnersNamePulsesAndOnlyFiguresAreRed) {
  for (const int black : {40, 60}) {
    const std::vector<TableText> texts = scoreTableTexts(totals(black, 56), 1, Language::English);
    std::vector<std::string> pulsing;
    for (const TableText& t : texts) {
      const char32_t first = render::kOrangeCells[t.text[0]];
      if (t.pulses) pulsing.push_back(first == U'B' ? "black" : "white");
      const bool figure = first >= U'0' && first <= U'9';
      EXPECT_EQ(t.tint == Tint::Red, figure) << "text starting with " << static_cast<char>(first);
    }
    EXPECT_EQ(pulsing, std::vector<std::string>{black > 50 ? "black" : "white"}) << black;
  }
}

// The largest figures a 19 x 19 game can make, in both languages: the
// table stays in the window's top left quarter at the start size, so the
// board's upper half shows beside and below it, and inside every window.
TEST(ScoreTable, StaysInTheTopLeftQuarterAndInsideSmallWindows) {
  wire::ScoreReport score = totals(1361, 1367);
  score.blackCaptures = score.whiteCaptures = 999;
  score.blackTerritory = score.whiteTerritory = score.dame = 361;
  const GlyphBox glyph;
  for (const Language language : {Language::Portuguese, Language::English}) {
    for (const int lead : {-1, 1}) {
      score.blackTotal = 1361 + (lead > 0 ? 6 : 0);
      const std::vector<TableText> texts = scoreTableTexts(score, 1500, language);
      ASSERT_NE(picture(texts).substr(0, 1), "#") << picture(texts);
      const Rect panel = scoreTablePanel(texts, glyph);
      const Rect start = scoreTablePlace(800, 600).toPixels(panel);
      EXPECT_TRUE((Rect{0, 300, 400, 600}.contains(start))) << start.right << " " << start.bottom;
      const struct { int w, h; } sizes[] = {{320, 240}, {1280, 1024}, {400, 600}, {1920, 1080}};
      for (const auto& size : sizes) {
        const Rect window{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        EXPECT_TRUE(window.contains(scoreTablePlace(size.w, size.h).toPixels(panel)))
            << size.w << "x" << size.h;
      }
    }
  }
}

}  // namespace
}  // namespace korvo::app
