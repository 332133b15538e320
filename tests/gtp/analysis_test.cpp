/*
 * Feeds analysis lines, as an engine prints them, to the parser and compares what comes out. A
 * reading is flattened to one line of text, so a single string shows the moves, their order,
 * figures, variations and the number of ownership values. The table covers both formats, keys in
 * any order, cut lines and unreadable groups on a 3 x 3 board. Later tests look at what the text
 * hides: figures turned to Black's side, and the order numbers given to groups that came without
 * one.
 */
#include "gtp/analysis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gtp/command.h"

namespace korvo::gtp {
namespace {

// A reading as text: each move "C3 10 0.620 +1.5 C3 B2" (lead "-" when
// none) then "own N" for N ownership values; "none" for no result.
std::string summary(const std::optional<Analysis>& a) {
  if (!a) return "none";
  std::string s;
  for (const AnalysisMove& m : a->moves) {
    std::string lead = "-";
    // formatDecimal writes the minus itself, so just the plus is added here; a lead of zero reads
    // "+0".
    if (m.lead) lead = (*m.lead >= 0 ? "+" : "") + formatDecimal(*m.lead);
    char figures[64];
    // snprintf cuts at the buffer's size, so an overlong lead would shorten the text and fail the
    // comparison instead of overrunning the buffer.
    std::snprintf(figures, sizeof figures, " %d %.3f %s", m.visits, m.winrate, lead.c_str());
    s += formatVertex(m.move) + figures + " pv";
    for (const Vertex& v : m.pv) s += " " + formatVertex(v);
    s += " | ";
  }
  // The ownership count is 0 both when none was sent and when the values were discarded.
  return s + "own " + std::to_string(a->ownership.size());
}

// One value per point of a 3 x 3 board. It starts with a space so that it can follow the word
// "ownership" directly.
constexpr const char* kNine = " 0.1 0.2 0.3 -0.4 -0.5 -0.6 1 -1 0";

struct LineCase {
  const char* what;
  // A string and not a pointer, because several rows are built by concatenation.
  std::string line;
  AnalysisFormat format;
  const char* expected;
};

TEST(AnalysisReading, BothFormatsReadIntoTheSameValues) {
  // Both groups carry scoreLead and the first also scoreMean. The text stays complete up to the
  // last pv, so rows can append a whole, cut or oversized ownership to it.
  const std::string kata =
      "info move C3 visits 40 winrate 0.62 scoreMean 1.5 scoreLead 1.5 prior 0.3 lcb 0.6 order 0 pv C3 B2 A1 "
      "info move B2 visits 12 winrate 0.41 scoreLead -2 prior 0.2 lcb 0.3 order 1 pv B2";
  // Lz rates are divided by 10000, so 6200 reads as 0.620. Where order is given it decides the
  // sequence: the second row writes B2 first with order 1, yet C3 with order 0 comes out in front.
  const LineCase cases[] = {
      {"kata, keys as written", kata + " ownership" + kNine, AnalysisFormat::Kata,
       "C3 40 0.620 +1.5 pv C3 B2 A1 | B2 12 0.410 -2 pv B2 | own 9"},
      {"kata, keys in another order and keys unknown to the reader",
       "info order 1 pv B2 pvVisits 12 isSymmetryOf A1 visits 12 winrate 0.41 move B2 utility -0.1 scoreLead "
       "-2 "
       "info scoreStdev 9.5 move C3 winrate 0.62 visits 40 scoreLead 1.5 order 0 pv C3 B2 A1 "
       "ownershipStdev 0.1 0.1 ownership" +
           std::string(kNine),
       AnalysisFormat::Kata, "C3 40 0.620 +1.5 pv C3 B2 A1 | B2 12 0.410 -2 pv B2 | own 9"},
      {"kata, scoreMean alone stands for the lead",
       "info move C3 visits 40 winrate 0.62 scoreMean 1.5 order 0 pv C3", AnalysisFormat::Kata,
       "C3 40 0.620 +1.5 pv C3 | own 0"},
      {"lz, rates of 10000",
       "info move C3 visits 40 winrate 6200 prior 3000 lcb 6000 order 0 pv C3 B2 A1 "
       "info move B2 visits 12 winrate 4100 prior 2000 lcb 3000 order 1 pv B2",
       AnalysisFormat::Lz, "C3 40 0.620 - pv C3 B2 A1 | B2 12 0.410 - pv B2 | own 0"},
      {"without order, as written; a pv without its move gets it",
       "info move B2 visits 3 winrate 0.5 info move pass visits 1 winrate 0.25 pv A1", AnalysisFormat::Kata,
       "B2 3 0.500 - pv B2 | pass 1 0.250 - pv pass A1 | own 0"},
      {"cut inside a group: the groups before stay",
       "info move C3 visits 40 winrate 0.62 order 0 pv C3 info move B2 visits", AnalysisFormat::Kata,
       "C3 40 0.620 - pv C3 | own 0"},
      {"cut inside the ownership: the moves stay", kata + " ownership 0.1 0.2 -0", AnalysisFormat::Kata,
       "C3 40 0.620 +1.5 pv C3 B2 A1 | B2 12 0.410 -2 pv B2 | own 0"},
      {"ownership of the wrong board", kata + " ownership" + kNine + " 0.5", AnalysisFormat::Kata,
       "C3 40 0.620 +1.5 pv C3 B2 A1 | B2 12 0.410 -2 pv B2 | own 0"},
      {"ownership alone", std::string("ownership") + kNine, AnalysisFormat::Kata, "own 9"},
      {"a move off the board leaves its group out",
       "info move D4 visits 5 winrate 0.5 info move A1 visits 2 winrate 0.5", AnalysisFormat::Kata,
       "A1 2 0.500 - pv A1 | own 0"},
      {"an unreadable value leaves its group out", "info move A1 visits many winrate 0.5",
       AnalysisFormat::Kata, "none"},
      {"the end of a genmove's lines", "play C3", AnalysisFormat::Kata, "none"},
      {"an empty line", "", AnalysisFormat::Lz, "none"},
  };
  // The board size is 3 in every row, which is why D4 is off the board and ten ownership values
  // are one too many.
  for (const LineCase& c : cases)
    EXPECT_EQ(summary(parseAnalysisLine(c.line, 3, c.format)), c.expected) << c.what;
}

// The line's figures belong to the side to move. With Black to move they pass unchanged; with
// White the winrate becomes 1 - 0.75 = 0.25 and the lead and ownership change sign.
TEST(AnalysisReading, FiguresForBlackWhicheverSideMoves) {
  std::optional<Analysis> a = parseAnalysisLine(
      std::string("info move C3 visits 40 winrate 0.75 scoreLead 3.5 order 0 pv C3 ownership") + kNine, 3,
      AnalysisFormat::Kata);
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(*a->blackWinrate(), 0.75);
  EXPECT_DOUBLE_EQ(*a->blackLead(), 3.5);
  EXPECT_FLOAT_EQ(a->blackOwnership(1, 1, 3), 0.1f) << "the first value is the top-left point";
  // Column 3 of row 2 is index (2 - 1) * 3 + 2 = 5, the sixth value.
  EXPECT_FLOAT_EQ(a->blackOwnership(3, 2, 3), -0.6f) << "row by row";
  // Changing this field is enough to turn the figures, since they are converted when asked for and
  // the stored values stay as read.
  a->toMove = go::Colour::White;
  EXPECT_DOUBLE_EQ(*a->blackWinrate(), 0.25);
  EXPECT_DOUBLE_EQ(*a->blackLead(), -3.5);
  EXPECT_FLOAT_EQ(a->blackOwnership(1, 3, 3), -1.0f);
  EXPECT_FLOAT_EQ(a->blackOwnership(4, 1, 3), 0.0f) << "off the board";
  const std::optional<Analysis> lz =
      parseAnalysisLine("info move C3 visits 4 winrate 5000", 3, AnalysisFormat::Lz);
  ASSERT_TRUE(lz);
  EXPECT_FALSE(lz->blackLead()) << "lz-analyze gives no lead";
  // Without ownership a point reads 0, the same as a neutral one, while a missing lead is told
  // apart by an empty optional.
  EXPECT_EQ(lz->blackOwnership(1, 1, 3), 0.0f);
}

}  // namespace
}  // namespace korvo::gtp

namespace korvo::gtp {
namespace {

// C3 has order 0 and B2 order 4, so A1, which has none, goes last with 4 + 1 = 5, although it was
// written first and the gap from 1 to 3 is free.
TEST(AnalysisReading, GroupsWithoutAnOrderComeLastAndCountOn) {
  const std::optional<Analysis> a = parseAnalysisLine(
      "info move A1 visits 2 winrate 0.4 info move B2 visits 3 winrate 0.5 order 4 info move C3 visits 1 "
      "winrate 0.3 order 0",
      3, AnalysisFormat::Kata);
  ASSERT_TRUE(a);
  std::vector<std::pair<std::string, int>> got;
  for (const AnalysisMove& m : a->moves) got.emplace_back(formatVertex(m.move), m.order);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"C3", 0}, {"B2", 4}, {"A1", 5}}));
}

}  // namespace
}  // namespace korvo::gtp
