/*
 * Checks the text layer of GTP: cleaning a raw line, splitting it into id, name and arguments,
 * writing a command back, and reading and writing numbers. Cleaning comes first and parsing relies
 * on it, so raw lines with tabs, control bytes and comments go straight into parseCommand. Refused
 * input comes back as an empty optional, which is why the tests assert a value before they look
 * inside.
 */
#include "gtp/command.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvo::gtp {
namespace {

TEST(PreprocessLine, DropsControlsCutsCommentsAndTurnsTabsIntoSpaces) {
  struct Case {
    std::string raw;
    std::string expected;
  };
  // Tabs have to become spaces before controls are dropped, or "play\tb" would join into one word.
  // The row with a NUL passes its length, since a string built from the bare literal would end at
  // that NUL; the 8 bytes include the literal's own terminator, which is dropped too. Of the
  // escape sequence just the ESC byte goes, and "[1m" stays.
  const Case cases[] = {
      {"play b d4\r", "play b d4"},
      {"play\tb\td4", "play b d4"},
      {"genmove w # my move", "genmove w "},
      {"# only a comment", ""},
      {std::string("na\0me\x01\x7f", 8), "name"},
      {"\x1b[1mname", "[1mname"},
  };
  for (const Case& c : cases) EXPECT_EQ(preprocessLine(c.raw), c.expected) << c.raw;
  // Replies get the control cleaning but keep the '#', which is ordinary text there.
  EXPECT_EQ(cleanReplyLine("= A1 # not a comment\r"), "= A1 # not a comment");
}

TEST(ParseCommand, SplitsIdNameAndArguments) {
  struct Case {
    const char* raw;
    // An id runs from 0 to 2147483647. One more, or any sign, turns the word into the name, and
    // the rest become arguments.
    std::optional<int64_t> id;
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"name", std::nullopt, "name", {}},
      {"7 play black D4", 7, "play", {"black", "D4"}},
      {"  0\t\tboardsize   9  ", 0, "boardsize", {"9"}},
      {"2147483647 quit", 2147483647, "quit", {}},
      // Not an id: the word is the command's name.
      {"2147483648 quit", std::nullopt, "2147483648", {"quit"}},
      {"-1 quit", std::nullopt, "-1", {"quit"}},
      {"+3 quit", std::nullopt, "+3", {"quit"}},
      // An id alone leaves the name empty.
      {"12", 12, "", {}},
      {"12 # comment", 12, "", {}},
      {"known_command play#x", std::nullopt, "known_command", {"play"}},
  };
  for (const Case& c : cases) {
    auto cmd = parseCommand(c.raw);
    ASSERT_TRUE(cmd.has_value()) << c.raw;
    EXPECT_EQ(cmd->id, c.id) << c.raw;
    EXPECT_EQ(cmd->name, c.name) << c.raw;
    EXPECT_EQ(cmd->args, c.args) << c.raw;
  }
  // Nothing left after cleaning gives no command at all, unlike an id alone, which gives a command
  // with an empty name.
  for (const char* blank : {"", "   ", "\t\r", "# comment", " \x01 # x"})
    EXPECT_FALSE(parseCommand(blank).has_value()) << blank;
}

TEST(ParseCommand, WritesWhatItReads) {
  const Command c{5, "play", {"white", "pass"}};
  EXPECT_EQ(formatCommand(c), "5 play white pass");
  auto back = parseCommand(formatCommand(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, c.id);
  EXPECT_EQ(back->args, c.args);
  // Without an id there is no leading space either.
  EXPECT_EQ(formatCommand(Command{std::nullopt, "name", {}}), "name");
}

TEST(Numbers, IntsAreUnsignedAndFloatsFitAFloat) {
  EXPECT_EQ(parseInt("0"), 0);
  EXPECT_EQ(parseInt("19"), 19);
  EXPECT_EQ(parseInt("2147483647"), kMaxInt);
  // A sign is refused even on a number that would fit, and so are surrounding spaces and trailing
  // characters.
  for (const char* bad : {"", "-1", "+1", "2147483648", "99999999999999999999", "1.0", "9x", " 9"})
    EXPECT_FALSE(parseInt(bad).has_value()) << bad;

  EXPECT_EQ(parseFloat("6.5"), 6.5);
  EXPECT_EQ(parseFloat("-3"), -3.0);
  EXPECT_EQ(parseFloat("0"), 0.0);
  // The range is that of a float but the result keeps double precision: 3.4e38 lies just below the
  // largest float and comes back as the same double, while 1e39 below is refused although a double
  // could hold it.
  const std::pair<const char*, double> floats[] = {
      {".5", 0.5},        {"5.", 5},        {"+5", 5}, {"+.5", 0.5},       {"1e1", 10}, {"1E1", 10},
      {"-2.5e-1", -0.25}, {"+7.5E+0", 7.5}, {"-0", 0}, {"3.4e38", 3.4e38}, {"007", 7},
  };
  for (const auto& [text, value] : floats) EXPECT_EQ(parseFloat(text), value) << text;
  for (const char* bad : {"",     "+",     "-",    ".",     "abc", "6.5x", "+-1", "++1", "-+1", "nan", "inf",
                          "+inf", "1e400", "1e39", "-1e39", "1,5", "0x10", "1e",  "e1",  "1e+", " 1",  "1 "})
    EXPECT_FALSE(parseFloat(bad).has_value()) << bad;
}

TEST(Numbers, DecimalsArePlainAndShortest) {
  // minDecimals pads and never cuts: 5 with one decimal is "5.0", but -3.25 keeps both of its
  // decimals. Negative zero loses its sign, and no size of number brings in an exponent.
  const struct {
    double value;
    int minDecimals;
    const char* text;
  } cases[] = {
      {6.5, 0, "6.5"},        {12, 0, "12"},
      {1e6, 0, "1000000"},    {1e6, 1, "1000000.0"},
      {5, 1, "5.0"},          {-3.25, 1, "-3.25"},
      {0.1, 0, "0.1"},        {-0.0, 1, "0.0"},
      {1e-7, 0, "0.0000001"}, {1e20, 0, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDecimal(c.value, c.minDecimals), c.text) << c.text;
  const std::string largest = formatDecimal(std::numeric_limits<double>::max());
  // The largest double is about 1.8e308, so it has 309 digits before the point.
  EXPECT_EQ(largest.size(), 309u);
  EXPECT_EQ(largest.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
}  // namespace korvo::gtp
