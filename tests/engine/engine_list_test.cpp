/*
 * Checks how the list of engines comes about, from configuration text to the command line that
 * starts a program. parseEngineConfig() turns text into engines and numbered problems, and
 * loadEngineList() does so for motores.conf, writing the problems to standard error.
 * mergeEngines() then joins listed engines with found ones, and commandFor() puts a level into the
 * arguments. The file tests redirect XDG_CONFIG_HOME for the whole process, so their fixture has
 * to put it back after each test.
 */
#include "client/engine/engine_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "client/engine/engine_paths.h"

namespace korvo::engine {
namespace {

using Words = std::vector<std::string>;

// The lines cover the splitting rules: the first = ends the name, so `engine = two` stays in the
// command; outer blanks are trimmed but inner ones kept; a # opens a comment only at the start of
// an unquoted word, so a#b survives; a carriage return is dropped; and the last line needs no
// newline.
TEST(EngineConfig, ReadsNamesCommandsAndComments) {
  const EngineConfig config = parseEngineConfig(
      "# my engines\n"
      "\n"
      "GNU GO FORTE = /usr/games/gnugo --mode gtp --level 10\n"
      "  Fraco=gnugo --mode gtp --level 1   # the weakest\n"
      "HASH = engine --tag a#b '# not a comment'\r\n"
      "SEM FIM = engine = two\n"
      "ÁRVORE = engine");
  // The streamed text is evaluated only when the check fails, so problems[0] exists whenever it is
  // read.
  ASSERT_TRUE(config.problems.empty()) << config.problems[0].message;
  ASSERT_EQ(config.engines.size(), 5u);
  EXPECT_EQ(config.engines[0].name, "GNU GO FORTE");
  EXPECT_EQ(config.engines[0].argv, (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "10"}));
  // The --level 10 in the command is plain text here: a configured engine has no levels to choose
  // from.
  EXPECT_EQ(config.engines[0].levels, 0);
  EXPECT_EQ(config.engines[1].name, "Fraco");
  EXPECT_EQ(config.engines[1].argv, (Words{"gnugo", "--mode", "gtp", "--level", "1"}));
  EXPECT_EQ(config.engines[2].argv, (Words{"engine", "--tag", "a#b", "# not a comment"}));
  EXPECT_EQ(config.engines[3].argv, (Words{"engine", "=", "two"}));
  EXPECT_EQ(config.engines[4].name, "ÁRVORE");
}

TEST(EngineConfig, LeavesOutEveryMalformedLineWithItsNumber) {
  struct Bad {
    const char* line;
    const char* problem;  // a piece of the message
  };
  // Each entry must give exactly one problem. The last one spans two lines, because a name is a
  // duplicate only after its first use; KORVO and korvo clash, so case does not count.
  const Bad cases[] = {
      {"just a command", "falta o sinal ="},
      {"= gnugo", "falta o nome"},
      {"NOME =", "falta o comando"},
      {"NOME =    # only a comment", "falta o comando"},
      {"NOME = 'open quote", "aspas simples"},
      {"NOME = \"open quote", "aspas por fechar"},
      {"NOME = engine \\", "barra invertida"},
      {"NO\x01ME = engine", "sinais inválidos"},
      {"NO\xffME = engine", "sinais inválidos"},
      {"UM NOME MUITO COMPRIDO DEMAIS = engine", "mais de 18 sinais"},
      {"KORVO = engine\nkorvo = other", "já foi dado"},
  };
  for (const Bad& c : cases) {
    const std::string text = std::string("OK = engine\n") + c.line + "\nDEPOIS = engine\n";
    const EngineConfig config = parseEngineConfig(text);
    ASSERT_EQ(config.problems.size(), 1u) << c.line;
    const int expectedLine = std::string(c.line).find('\n') == std::string::npos ? 2 : 3;
    EXPECT_EQ(config.problems[0].line, expectedLine) << c.line;
    EXPECT_NE(config.problems[0].message.find(c.problem), std::string::npos)
        << c.line << ": " << config.problems[0].message;
    // The good lines around it still count.
    EXPECT_EQ(config.engines.front().name, "OK") << c.line;
    EXPECT_EQ(config.engines.back().name, "DEPOIS") << c.line;
  }
}

TEST(EngineConfig, AByteOrderMarkAtTheStartIsSkipped) {
  // A hex escape runs on while hex digits follow; the M of MEU ends it, where a name starting with
  // A to F would be swallowed.
  const EngineConfig config = parseEngineConfig("\xEF\xBB\xBFMEU = engine\n");
  ASSERT_EQ(config.problemCount, 0u) << config.problems[0].message;
  EXPECT_EQ(config.engines.at(0).name, "MEU");
}

TEST(EngineConfig, AFileOfAnySizeKeepsAFewProblemsAndAFewEngines) {
  std::string bad;
  for (int i = 0; i < 100000; ++i) bad += "no equals sign\n";
  const EngineConfig badConfig = parseEngineConfig(bad);
  // Kept messages are capped while problemCount goes on counting, so the total stays exact without
  // storing 100000 texts.
  EXPECT_EQ(badConfig.problems.size(), kShownConfigProblems);
  EXPECT_EQ(badConfig.problemCount, 100000u);
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "E" + std::to_string(i) + " = engine\n";
  const EngineConfig manyConfig = parseEngineConfig(many);
  EXPECT_EQ(manyConfig.engines.size(), kMaxListedEngines);
  // Every engine past the cap counts as a problem: with the 32 named in the message, 1000 lines
  // leave 968.
  EXPECT_EQ(manyConfig.problemCount, 1000 - kMaxListedEngines);
  EXPECT_NE(manyConfig.problems.at(0).message.find("mais de 32 motores"), std::string::npos);
}

// motores.conf under a configuration folder of its own, as the test builds
// it; what reading it writes to standard error.
class EngineConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the pointer from getenv() may not survive the
    // setenv() below.
    if (const char* saved = std::getenv("XDG_CONFIG_HOME")) m_saved = saved;
    // The process id keeps test programs running side by side out of each other's folder;
    // remove_all() clears what an earlier run with the same id may have left.
    m_folder = std::filesystem::temp_directory_path() / ("korvo_motores_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "korvo");
    ::setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(m_folder);
    // A variable that was unset is unset again, not set to an empty text, so later tests in this
    // process see the environment they would have had.
    if (m_saved)
      ::setenv("XDG_CONFIG_HOME", m_saved->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  std::filesystem::path file() const { return m_folder / "korvo/motores.conf"; }
  // Standard error is captured for the whole process between the two calls, so nothing but the
  // loading should happen in between.
  static std::string errorsOfReading(std::vector<EngineSpec>& engines) {
    ::testing::internal::CaptureStderr();
    engines = loadEngineList();
    return ::testing::internal::GetCapturedStderr();
  }

  std::filesystem::path m_folder;
  // Empty when XDG_CONFIG_HOME was not set before the test.
  std::optional<std::string> m_saved;
};

TEST_F(EngineConfigFile, HostileFilesAreRefusedOrBoundedInAFewLines) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& file);
    // Searching for "" succeeds at position 0 in any text, so for the missing file it is the count
    // of zero lines that proves the silence.
    const char* said;  // a piece of the first line, or "" for silence
    long lines;
  };
  // The link to /dev/zero has no end to read up to, and the link to itself cannot be resolved.
  // Both, like the folder, must cost one line and no hang.
  const Case cases[] = {
      {"missing", [](const std::filesystem::path&) {}, "", 0},
      {"a link to /dev/zero",
       [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
       "motores.conf", 1},
      {"a loop of links", [](const std::filesystem::path& f) { std::filesystem::create_symlink(f, f); },
       "motores.conf", 1},
      {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); },
       "motores.conf", 1},
      {"a mebibyte of bad lines",
       [](const std::filesystem::path& f) {
         // At 15 bytes a line this makes 69906 bad lines, of which standard error may show just
         // four lines.
         std::string bad;
         while (bad.size() < (1u << 20)) bad += "no equals sign\n";
         std::ofstream(f) << bad;
       },
       "motores.conf: line 1: falta o sinal =", 4},
      {"escapes in a name",
       [](const std::filesystem::path& f) { std::ofstream(f) << "\u202eNOME\x1b[31m = x\n"; },
       "motores.conf: line 1: o nome tem sinais inv", 1},
  };
  for (const Case& c : cases) {
    // remove_all() deletes a link itself and not its target, so /dev/zero is left alone. It also
    // clears the folder case, which a plain file removal would not do if anything lay inside.
    std::filesystem::remove_all(file());
    c.make(file());
    std::vector<EngineSpec> engines;
    const std::string errors = errorsOfReading(engines);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.lines) << c.what << ": " << errors;
    EXPECT_NE(errors.find(c.said), std::string::npos) << c.what << ": " << errors;
    // The bad name holds an escape byte, which must not reach the terminal through the message.
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << c.what;
    EXPECT_LT(errors.size(), 2000u) << c.what;
  }
}

TEST(EngineList, LevelsGoOnTheCommandLineOfEnginesThatHaveThem) {
  const EngineSpec gnuGo = gnuGoEngine("/usr/games/gnugo");
  EXPECT_EQ(gnuGo.name, "GNU GO");
  EXPECT_EQ(gnuGo.levels, 10);
  EXPECT_EQ(gnuGo.commandFor(3), (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "3"}));
  // Levels outside the range are clamped: 0 becomes 1 and 11 becomes 10.
  EXPECT_EQ(gnuGo.commandFor(0), (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "1"}));
  EXPECT_EQ(gnuGo.commandFor(11), (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "10"}));
  EXPECT_EQ(korvoGtpEngine("/bin/korvo_gtp").commandFor(5), (Words{"/bin/korvo_gtp", "--level", "5"}));
  // The search's four levels are korvo_gtp's 7 to 10.
  const EngineSpec busca = korvoSearchEngine("/bin/korvo_gtp");
  // The chosen level is shifted by 6 after clamping: 1 gives 7, 4 gives 10, and 9 is first cut to
  // 4 and so gives 10 as well.
  EXPECT_EQ(busca.levels, 4);
  EXPECT_EQ(busca.commandFor(1), (Words{"/bin/korvo_gtp", "--level", "7"}));
  EXPECT_EQ(busca.commandFor(4), (Words{"/bin/korvo_gtp", "--level", "10"}));
  EXPECT_EQ(busca.commandFor(9), (Words{"/bin/korvo_gtp", "--level", "10"}));
  // With 0 levels the arguments come back unchanged, whatever level is asked for.
  const EngineSpec plain{"MEU", {"my-engine", "-q"}, 0, {}};
  EXPECT_EQ(plain.commandFor(5), (Words{"my-engine", "-q"}));
}

TEST(EngineList, CommandLineEngineIsNamedAfterItsProgram) {
  EngineSpec spec;
  std::string reason;
  // The quotes keep the blank inside the path; the name is the part after the last slash.
  ASSERT_TRUE(engineFromCommand("'/opt/x y/my-engine' --fast", spec, reason));
  EXPECT_EQ(spec.name, "my-engine");
  EXPECT_EQ(spec.argv, (Words{"/opt/x y/my-engine", "--fast"}));
  ASSERT_TRUE(engineFromCommand("/bin/um-motor-de-nome-muito-comprido-ç", spec, reason));
  EXPECT_EQ(spec.name, "um-motor-de-nome-m");
  ASSERT_TRUE(engineFromCommand("çççççççççççççççççççç", spec, reason));
  // The limit of 18 counts characters, not bytes: 18 ç take 36 bytes in UTF-8, and a cut at 18
  // bytes would leave 9.
  EXPECT_EQ(spec.name, "çççççççççççççççççç");
  // A command of blanks names no program, so it is refused and `reason` must say why.
  EXPECT_FALSE(engineFromCommand("   ", spec, reason));
  EXPECT_FALSE(reason.empty());
}

TEST(EngineList, ListedEnginesComeFirstAndKeepTheirNames) {
  const std::vector<EngineSpec> listed = {{"gnu go", {"my-gnugo"}, 0, {}}, {"OUTRO", {"other"}, 0, {}}};
  const std::vector<EngineSpec> found = {gnuGoEngine("/usr/games/gnugo"), korvoGtpEngine("/bin/korvo_gtp")};
  const std::vector<EngineSpec> merged = mergeEngines(listed, found);
  // Four engines go in and three come out: the listed `gnu go` hides the found GNU GO despite the
  // different case, and its own command is kept.
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].argv, Words{"my-gnugo"});
  EXPECT_EQ(merged[1].name, "OUTRO");
  EXPECT_EQ(merged[2].name, "KORVO GTP");
}

}  // namespace
}  // namespace korvo::engine
