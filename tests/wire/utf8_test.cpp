// Texts cut to a length: never past it, never inside a character.
#include "wire/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo::wire {
namespace {

// One row of the table below; the sizes in it count bytes, not characters.
struct Cut {
  const char* name;
  std::string text;
  size_t maxBytes;
  std::string expected;
};

class CutUtf8 : public ::testing::TestWithParam<Cut> {};

// InsideTwoBytes, for example, holds six bytes and may keep five. The ellipsis takes three, and
// the two left would end inside "é", so only "a" stays and the result is four bytes long.
TEST_P(CutUtf8, KeepsWholeCharactersWithinTheLength) {
  const Cut& c = GetParam();
  const std::string cut = cutUtf8(c.text, c.maxBytes);
  EXPECT_EQ(cut, c.expected);
  EXPECT_LE(cut.size(), c.maxBytes);
}

// "…" takes three bytes of the length.
const Cut kCuts[] = {
    {"FitsWhole", "abc", 3, "abc"},
    {"Empty", "", 0, ""},
    {"Ascii", "abcdef", 5, "ab\u2026"},
    {"NoRoomForTheEllipsis", "abcdef", 2, ""},
    {"BeforeTwoBytes", "aé", 3, "aé"},
    {"InsideTwoBytes", "aéxyz", 5, "a\u2026"},
    {"InsideThreeBytes", "a\u20acxyz", 6, "a\u2026"},
    {"InsideFourBytes", "a\U0001F600xyz", 7, "a\u2026"},
    {"AfterFourBytes", "a\U0001F600xyzw", 8, "a\U0001F600\u2026"},
    {"StrayContinuations", "\x80\x80\x80\x80\x80\x80\x80", 6, "\x80\x80\x80\u2026"},
};

// GoogleTest builds each test's name from the returned string, so a row's name must be unique and
// made of ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, CutUtf8, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<Cut>& i) { return std::string(i.param.name); });

TEST(CutUtf8, AMebibyteOfAccentsIsCutOnACharacter) {
  std::string text;
  for (int i = 0; i < (1 << 19); ++i) text += "é";
  // Less the ellipsis, 100 leaves 97 bytes, which ends inside an accent, and 101 leaves 98, which
  // ends between two.
  for (size_t most : {size_t{100}, size_t{101}}) {
    const std::string cut = cutUtf8(text, most);
    EXPECT_LE(cut.size(), most);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
    EXPECT_EQ((cut.size() - 3) % 2, 0u) << "an accent split";
  }
}

}  // namespace
}  // namespace korvo::wire
