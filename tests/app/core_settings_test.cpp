// The settings file: what each line may say, what a bad line costs, and
// the file kept between runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "client/app/core/settings.h"
#include "client/app/core/settings_file.h"

namespace korvo::app {
namespace {

namespace fs = std::filesystem;

// Settings as one line of text, for comparisons that show what differs.
std::string shown(const Settings& s) {
  std::ostringstream out;
  // Most tests here compare settings through this text, so a field left out of it could go wrong
  // unnoticed. A new setting has to be added here too.
  out << "board " << s.boardSize << " scene " << s.scene << " time " << s.timeLimit << " levels "
      << s.computerLevel[kBlack] << "/" << s.computerLevel[kWhite] << " opponent " << s.opponent
      << " engine levels " << s.engineLevel[kBlack] << "/" << s.engineLevel[kWhite] << " coordinates "
      << s.coordinates << " handicap " << s.handicap << " komi " << s.komiHalfPoints << " clock "
      << static_cast<int>(s.clock.kind) << " " << s.clock.mainSeconds << " " << s.clock.periods << "x"
      << s.clock.periodSeconds << " " << s.clock.stones << "/" << s.clock.stonesSeconds << " +"
      << s.clock.incrementSeconds;
  return out.str();
}

Settings changedSettings() {
  Settings s;
  s.boardSize = 9;
  s.scene = kUniverseScene;
  s.timeLimit = 35;
  s.computerLevel[kBlack] = 1;
  s.computerLevel[kWhite] = 5;
  s.opponent = "GNU GO";
  s.engineLevel[kBlack] = 2;
  s.engineLevel[kWhite] = 7;
  s.coordinates = false;
  s.handicap = 4;
  // Komi is counted in half points: -7 is -3.5, so the round trip covers the sign and the half in
  // the file's decimal form.
  s.komiHalfPoints = -7;
  // The clock is Canadian, yet the numbers of the other kinds are set too. Each has to survive the
  // round trip, whichever kind is chosen.
  s.clock = ClockChoice{ClockKind::Canadian, 0, 3, 20, 15, 300, 5};
  return s;
}

TEST(Settings, WrittenSettingsReadBackAndAHandWrittenFileIsRead) {
  for (const Settings& s : {Settings{}, changedSettings()}) {
    const SettingsRead read = parseSettings(writeSettings(s));
    // The message is evaluated only when the check fails, which is when front() has an entry to
    // return.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    EXPECT_EQ(shown(read.settings), shown(s));
  }
  // Mixes what an editor may leave behind: comments, an empty line, CRLF endings, tabs and spaces
  // around keys and values, and a last line without a newline. The space inside "GNU GO" belongs
  // to the name.
  const SettingsRead read = parseSettings(
      "# mine\r\n\n  board=13\r\n\tscene =  universe  \ntime = 3600\nopponent = GNU GO\n   # indented "
      "comment\n"
      "white_level = 1\nhandicap = 9\nkomi = 0.5\nclock = byo-yomi\nmain_time = 1800\nbyo_yomi_periods = 3");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  // Starts from the defaults and changes just what the text sets, so a line that touched another
  // setting would show.
  Settings expected;
  expected.scene = kUniverseScene;
  expected.timeLimit = 3600;
  expected.opponent = "GNU GO";
  expected.computerLevel[kWhite] = 1;
  expected.boardSize = 13;
  expected.handicap = 9;
  expected.komiHalfPoints = 1;
  expected.clock.kind = ClockKind::ByoYomi;
  expected.clock.mainSeconds = 1800;
  expected.clock.periods = 3;
  EXPECT_EQ(shown(read.settings), shown(expected));
}

// The cases separate the checks a value goes through. 11 lies within 9 to 19 but is no board size,
// while 8 is already out of range. 601 is in range but no multiple of 5, while 3605 is a multiple
// but too large. -600 is read as a number and fails the range, while "+19" and "19x" are not taken
// as numbers.
TEST(Settings, EachBadLineKeepsTheDefaultOfWhatItSetsAndIsReported) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"board = 11", "line 1: board: the board is 9, 13 or 19"},
      {"handicap = 1", "line 1: handicap: one stone is no handicap: 0 or 2 to 9"},
      {"handicap = 10", "line 1: handicap: out of range 0 to 9"},
      {"komi = 50.5", "line 1: komi: out of range -50 to 50"},
      {"komi = 6.25", "line 1: komi: not a komi in steps of 0.5"},
      {"komi = half", "line 1: komi: not a komi in steps of 0.5"},
      {"board = 8", "line 1: board: out of range 9 to 19"},
      {"board = nineteen", "line 1: board: not a whole number"},
      {"board = 19x", "line 1: board: not a whole number"},
      {"board = +19", "line 1: board: not a whole number"},
      {"board = 99999999999999999999", "line 1: board: number out of range"},
      {"board =", "line 1: board: not a whole number"},
      {"scene = Temple", "line 1: scene: the scene is temple or universe"},
      {"time = 25", "line 1: time: out of range 30 to 3600"},
      {"time = 3605", "line 1: time: out of range 30 to 3600"},
      {"time = 601", "line 1: time: not a multiple of 5 seconds"},
      {"time = -600", "line 1: time: out of range 30 to 3600"},
      {"black_level = 0", "line 1: black_level: out of range 1 to 6"},
      {"white_level = 7", "line 1: white_level: out of range 1 to 6"},
      {"black_engine_level = 11", "line 1: black_engine_level: out of range 1 to 10"},
      {"white_engine_level = 2.5", "line 1: white_engine_level: not a whole number"},
      {"coordinates = yes", "line 1: coordinates: the coordinates are on or off"},
      {"clock = hourglass",
       "line 1: clock: the clock is per-move, none, absolute, byo-yomi, canadian or fischer"},
      {"main_time = 5401", "line 1: main_time: out of range 0 to 5400"},
      {"byo_yomi_periods = 0", "line 1: byo_yomi_periods: out of range 1 to 30"},
      {"byo_yomi_seconds = 4", "line 1: byo_yomi_seconds: out of range 5 to 600"},
      {"canadian_stones = 101", "line 1: canadian_stones: out of range 1 to 100"},
      {"canadian_seconds = 3601", "line 1: canadian_seconds: out of range 30 to 3600"},
      {"fischer_increment = 0", "line 1: fischer_increment: out of range 1 to 300"},
      {"opponent =", "line 1: opponent: no name"},
      {"opponent = GNU\x01GO", "line 1: opponent: control character in the name"},
      {"board 19", "line 1: no \"=\""},
      {"\x7f\x45LF\x02\x01\x01", "line 1: no \"=\""},
      {"colour = blue", "line 1: unknown setting \"colour\""},
      {"Board = 9", "line 1: unknown setting \"Board\""},
      {"= 9", "line 1: unknown setting \"\""},
  };
  for (const auto& c : cases) {
    const SettingsRead read = parseSettings(c.text);
    // Stops the test when nothing was reported, since front() on an empty list is undefined.
    ASSERT_EQ(read.problems.size(), 1u) << c.text;
    EXPECT_EQ(read.problems.front(), c.problem) << c.text;
    // No near value is taken in place of a refused one, and no other setting changes.
    EXPECT_EQ(shown(read.settings), shown(Settings{})) << c.text;
  }
}

TEST(Settings, GoodLinesAroundBadOnesStillCount) {
  const SettingsRead read = parseSettings("board = 9\nboard = 19\ntime = oops\nscene = universe\nnonsense\n");
  ASSERT_EQ(read.problems.size(), 3u);
  EXPECT_EQ(read.problems[0], "line 2: \"board\" given again");
  EXPECT_EQ(read.problems[1], "line 3: time: not a whole number");
  EXPECT_EQ(read.problems[2], "line 5: no \"=\"");
  EXPECT_EQ(read.settings.boardSize, 9) << "the first value stands";
  EXPECT_EQ(read.settings.scene, kUniverseScene);
  EXPECT_EQ(read.settings.timeLimit, Settings{}.timeLimit);
}

TEST(Settings, StateGivesAndTakesTheKeptChoices) {
  ClientState state;
  applySettings(changedSettings(), state);
  // The opponent's name is passed in beside the state; the other choices make the trip through
  // ClientState.
  EXPECT_EQ(shown(settingsOf(state, "GNU GO")), shown(changedSettings()));
}

// A private folder for the file tests, with stderr captured.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test runs at the same time apart. A folder left by an earlier run
    // with the same number is removed first.
    m_folder = fs::temp_directory_path() / ("korvo_settings_" + std::to_string(::getpid()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  std::string path(const std::string& name) const { return (m_folder / name).string(); }
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // test loads it.
  static void write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

  fs::path m_folder;
};

TEST_F(SettingsFile, SavedSettingsComeBackAndNothingElseIsLeftInTheFolder) {
  const std::string file = path("korvo/korvo.conf");  // the folder does not exist yet
  ASSERT_TRUE(saveSettings(file, changedSettings()));
  EXPECT_EQ(shown(loadSettings(file)), shown(changedSettings()));
  // The second save goes over an existing file, and the defaults read back show that nothing of
  // the first remains.
  ASSERT_TRUE(saveSettings(file, Settings{}));
  EXPECT_EQ(shown(loadSettings(file)), shown(Settings{}));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_folder / "korvo")) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file stays";
}

TEST_F(SettingsFile, UnreadableAndMalformedFilesGiveDefaultsAndAFewLines) {
  write(path("bad.conf"), "board = 9\nboard = 7\nscene = moon\ntime = 45\n");
  fs::create_directories(path("folder.conf"));
  // A link to itself, so opening it fails with too many levels of links.
  fs::create_symlink("loop.conf", path("loop.conf"));
  // A plain open for reading would block on a pipe that nobody writes to, and /dev/zero below
  // never reaches an end.
  ASSERT_EQ(::mkfifo(path("fifo.conf").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", path("zero.conf"));
  // An ordinary file used as a folder in "file/korvo.conf". Unlike a missing path, this is
  // reported.
  write(path("file"), "");
  std::string manyBad;
  size_t manyLines = 0;
  // Each line is 14 bytes, so passing 1 MiB takes 74899 lines. Three are shown in full, and a
  // fourth line of output counts the other 74896.
  for (; manyBad.size() < (1u << 20); ++manyLines) manyBad += "colour = blue\n";
  write(path("many.conf"), manyBad);
  // Printed raw, the key would retitle the terminal and reverse the text after it. In the expected
  // output a sign straight after a hex escape gets a backslash too: "]" after \x1b, and the
  // closing quote after \x202e.
  write(path("escapes.conf"), "\x1b]0;title\x07\u202e = 1\n");
  Settings expectedBad;
  expectedBad.boardSize = 9;
  expectedBad.timeLimit = 45;
  const struct {
    std::string file;
    Settings expected;
    std::string said;
    int lines;
  } cases[] = {
      {path("folder.conf"), Settings{}, "the defaults are used", 1},
      {path("loop.conf"), Settings{}, "the defaults are used", 1},
      // Refused at once, not waited on or read without end.
      {path("fifo.conf"), Settings{}, "not a regular file; the defaults are used", 1},
      {path("zero.conf"), Settings{}, "not a regular file; the defaults are used", 1},
      {path("file/korvo.conf"), Settings{}, "the defaults are used", 1},
      {path("bad.conf"), expectedBad, "bad.conf: line 2: \"board\" given again\n", 2},
      {path("many.conf"), Settings{},
       "many.conf: " + std::to_string(manyLines - kShownProblems) + " more lines could not be read\n", 4},
      // What a key holds reaches the terminal escaped.
      {path("escapes.conf"), Settings{}, "unknown setting \"\\x1b\\]0;title\\a\\x202e\\\"\n", 1},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    const Settings read = loadSettings(c.file);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown(read), shown(c.expected)) << c.file;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    // Counting newlines catches extra output that the search for one phrase would miss.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
  }
}

TEST_F(SettingsFile, AFirstRunWithoutTheFileOrItsFolderSaysNothing) {
  // A missing file and a missing folder are both normal on a first run, so neither may print
  // anything.
  for (const std::string& file : {path("absent.conf"), path("no/such/folder/korvo.conf")}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(shown(loadSettings(file)), shown(Settings{}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << file;
  }
}

TEST(Settings, AByteOrderMarkAtTheStartIsSkipped) {
  // The literal is split because the "b" of "board" is a hex digit and would be read as part of
  // the \xBF escape.
  const SettingsRead read = parseSettings(
      "\xEF\xBB\xBF"
      "board = 9\n");
  EXPECT_EQ(read.problemCount, 0u) << read.problems.front();
  EXPECT_EQ(read.settings.boardSize, 9);
  // Anywhere else it is part of the line.
  EXPECT_EQ(parseSettings("\n\xEF\xBB\xBF"
                          "board = 9\n")
                .problemCount,
            1u);
}

TEST(Settings, AFileOfBadLinesKeepsOnlyTheProblemsShown) {
  std::string text;
  // The list of problems stops growing at kShownProblems while problemCount goes on, so a huge bad
  // file does not fill memory with messages.
  for (int i = 0; i < 100000; ++i) text += "nonsense\n";
  const SettingsRead read = parseSettings(text);
  EXPECT_EQ(read.problems.size(), kShownProblems);
  EXPECT_EQ(read.problemCount, 100000u);
  EXPECT_EQ(read.problems.back(), "line 3: no \"=\"");
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
  // A path with no room left for the temporary file's longer name makes
  // the write fail, even for root.
  fs::path deep = m_folder;
  while (deep.string().size() + 200 < PATH_MAX - 10) deep /= std::string(199, 'd');
  // Fills up the rest with 1 to 200 letters. With its slash the path is PATH_MAX - 9 long, which
  // leaves 8 characters before the limit once the closing null is counted.
  deep /= std::string(PATH_MAX - 10 - deep.string().size(), 'f');
  fs::create_directories(deep.parent_path());
  const std::string file = deep.string();
  ASSERT_TRUE(saveSettings(path("korvo.conf"), changedSettings()));
  // The old file is saved under a short path and moved here, because saving straight to the long
  // path is the very thing that fails.
  fs::rename(path("korvo.conf"), file);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(saveSettings(file, Settings{}));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("settings not kept"), std::string::npos) << err;
  EXPECT_EQ(shown(loadSettings(file)), shown(changedSettings()));
}

TEST(SettingsPath, FollowsXdgConfigHomeThenHome) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied before the first setenv, which may invalidate what getenv returned. The pointers are
  // used afterwards only to tell whether a variable was set.
  const std::string config = savedConfig ? savedConfig : "", home = savedHome ? savedHome : "";
  ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
  ::setenv("HOME", "/x/home", 1);
  EXPECT_EQ(settingsPath(), "/x/config/korvo/korvo.conf");
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  // The XDG rules call for absolute paths, so a relative one is passed over in favour of HOME.
  EXPECT_EQ(settingsPath(), "/x/home/.config/korvo/korvo.conf");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(settingsPath(), "/x/home/.config/korvo/korvo.conf");
  ::unsetenv("HOME");
  // With neither variable there is no place for the file, which an empty path says.
  EXPECT_EQ(settingsPath(), "");
  // Both variables are unset by now, so only those that had a value need putting back. The checks
  // above are EXPECTs, so a failed one still gets here.
  if (savedConfig) ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  if (savedHome) ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace korvo::app
