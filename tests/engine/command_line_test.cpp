/*
 * Feeds whole command lines to splitCommandLine and looks at the words and the error that come
 * back. A line is either split completely, with ok() true, or refused with no words at all and a
 * reason in error. The two tables hold these two sides of the contract, so a new rule of the
 * splitter belongs in one of them.
 */
#include "client/engine/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::engine {
namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> words;  // empty: the line is refused
};

TEST(CommandLine, SplitsWordsWithoutInterpretingShellSigns) {
  const SplitCase cases[] = {
      {"gnugo --mode gtp", {"gnugo", "--mode", "gtp"}},
      {"  gnugo \t --level  3 ", {"gnugo", "--level", "3"}},
      {"'/opt/my engine/run' -x", {"/opt/my engine/run", "-x"}},
      {R"("a \"b\" c\\d" e)", {R"(a "b" c\d)", "e"}},
      {R"("a\nb")", {R"(a\nb)"}},  // other escapes stay as written
      {R"(one\ word two)", {"one word", "two"}},
      {R"(x'y'"z")", {"xyz"}},
      {"''", {""}},
      {"engine $HOME *.sgf ; rm -rf / | cat > out",
       {"engine", "$HOME", "*.sgf", ";", "rm", "-rf", "/", "|", "cat", ">", "out"}},
      {"engine `date` $(id)", {"engine", "`date`", "$(id)"}},
  };
  // The quoted empty word gives one empty argument, while a blank line is refused, so the two must
  // not be treated alike.
  for (const SplitCase& c : cases) {
    const CommandLine split = splitCommandLine(c.line);
    EXPECT_TRUE(split.ok()) << c.line << ": " << split.error;
    EXPECT_EQ(split.words, c.words) << c.line;
  }
}

TEST(CommandLine, RefusesWhatItCannotSplit) {
  // A NUL inside quotes would cut the argument short when it is run.
  EXPECT_FALSE(splitCommandLine(std::string_view("engine 'a\0b'", 13)).ok());
  // In the fifth entry the backslash escapes the second quote, so the quotes stay open. The
  // control bytes are refused both bare and inside quotes.
  const char* const refused[] = {
      "",          "   ",         "engine 'open", R"(engine "open)", R"(engine "a\")",
      "engine \\", "engine\x01x", "engine \x7f",  "'a\nb'",          "\"a\rb\""};
  for (const char* line : refused) {
    const CommandLine split = splitCommandLine(line);
    EXPECT_TRUE(split.words.empty()) << line;
    EXPECT_FALSE(split.ok()) << line;
    EXPECT_FALSE(split.error.empty()) << line;
  }
}

}  // namespace
}  // namespace korvo::engine
