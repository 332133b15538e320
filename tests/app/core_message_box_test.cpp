// The error box's text laid out for its window: what it shows of a text of
// any length, in a font of six pixels a sign and a box of ten signs by
// four lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/core/message_box_layout.h"

namespace korvo::app {
namespace {

constexpr int kSignWidth = 6;
constexpr int kWidth = 10 * kSignWidth;
constexpr size_t kLines = 4;

std::vector<std::string> laidOut(const std::string& text) {
  return boxLines(text, kWidth, kLines,
                  [](std::string_view line) { return static_cast<int>(line.size()) * kSignWidth; });
}

struct Layout {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

class BoxLines : public ::testing::TestWithParam<Layout> {};

TEST_P(BoxLines, FitTheBox) { EXPECT_EQ(laidOut(GetParam().text), GetParam().lines); }

const Layout kLayouts[] = {
    {"OneLine", "Sem motor", {"Sem motor"}},
    {"BrokenAtBlanks", "o motor GNU GO acabou", {"o motor", "GNU GO", "acabou"}},
    {"LongWordBrokenAtTheEdge", "ab 0123456789abcdef", {"ab", "0123456789", "abcdef"}},
    {"MoreThanFitsEndsWithDots",
     "um dois tres quatro cinco seis sete oito",
     {"um dois", "tres", "quatro", "cinco s..."}},
    {"AValueWithoutBlanks",
     std::string(262000, '9'),
     {"9999999999", "9999999999", "9999999999", "9999999..."}},
    {"Latin1Signs", "não é €", {"n\xe3o \xe9 ?"}},
    {"ControlsAreBlanks", "a\nb\x1b[2J", {"a b [2J"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, BoxLines, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& i) { return std::string(i.param.name); });

TEST(BoxLines, AMebibyteReasonWithBlanksGivesTheBoxsLinesEachWithinItsWidth) {
  std::string reason;
  while (reason.size() < (1u << 20)) reason += "palavra ";
  const std::vector<std::string> lines = laidOut(reason);
  ASSERT_EQ(lines.size(), kLines);
  for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()) * kSignWidth, kWidth) << line;
  EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "...");
}

TEST(BoxLines, ATextCutBeforeItIsLaidOutShowsItsEllipsisAsDots) {
  // Narrow signs: the whole cut text fits, its "…" included.
  const std::string text(kMostBoxTextBytes + 1, 'i');
  const std::vector<std::string> lines =
      boxLines(text, 1 << 20, kLines, [](std::string_view line) { return static_cast<int>(line.size()); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(kMostBoxTextBytes - 3, 'i') + "...");
}

}  // namespace
}  // namespace korvo::app
