/*
 * Checks how the list of engines is built: from the text of a configuration, from a single
 * command, and from the engines found on the machine. Parsing keeps the good lines and reports
 * each bad one with its number, so one mistake does not lose the rest. The resulting specs hold a
 * name and an argv, to which commandFor adds a level when the engine has levels. mergeEngines then
 * joins the listed and the found specs, and the listed ones win.
 */
#include "client/engine/engine_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::engine {
namespace {

using Words = std::vector<std::string>;

TEST(EngineConfig, ReadsNamesCommandsAndComments) {
  const EngineConfig config = parseEngineConfig(
      "# my engines\n"
      "\n"
      "GNU GO FORTE = /usr/games/gnugo --mode gtp --level 10\n"
      "  Fraco=gnugo --mode gtp --level 1   # the weakest\n"
      "HASH = engine --tag a#b '# not a comment'\r\n"
      "SEM FIM = engine = two\n"
      "ÁRVORE = engine");
  // The message is built only when the check fails, so problems[0] is not read from an empty
  // vector.
  ASSERT_TRUE(config.problems.empty()) << config.problems[0].message;
  ASSERT_EQ(config.engines.size(), 5u);
  EXPECT_EQ(config.engines[0].name, "GNU GO FORTE");
  EXPECT_EQ(config.engines[0].argv, (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "10"}));
  // An engine from the configuration has no levels of its own, even when its command carries a
  // --level option.
  EXPECT_EQ(config.engines[0].levels, 0);
  EXPECT_EQ(config.engines[1].name, "Fraco");
  EXPECT_EQ(config.engines[1].argv, (Words{"gnugo", "--mode", "gtp", "--level", "1"}));
  // A # inside a word or inside quotes is plain text, and the carriage return before the line end
  // does not reach the last argument.
  EXPECT_EQ(config.engines[2].argv, (Words{"engine", "--tag", "a#b", "# not a comment"}));
  // Only the first = separates name from command. The second is an ordinary word.
  EXPECT_EQ(config.engines[3].argv, (Words{"engine", "=", "two"}));
  EXPECT_EQ(config.engines[4].name, "ÁRVORE");
}

TEST(EngineConfig, LeavesOutEveryMalformedLineWithItsNumber) {
  struct Bad {
    const char* line;
    const char* problem;  // a piece of the message
  };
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

TEST(EngineList, LevelsGoOnTheCommandLineOfEnginesThatHaveThem) {
  const EngineSpec gnuGo = gnuGoEngine("/usr/games/gnugo");
  EXPECT_EQ(gnuGo.name, "GNU GO");
  EXPECT_EQ(gnuGo.levels, 10);
  EXPECT_EQ(gnuGo.commandFor(3), (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "3"}));
  // Levels out of range are clamped, not refused: 0 becomes 1 and 11 becomes 10.
  EXPECT_EQ(gnuGo.commandFor(0), (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "1"}));
  EXPECT_EQ(gnuGo.commandFor(11), (Words{"/usr/games/gnugo", "--mode", "gtp", "--level", "10"}));
  EXPECT_EQ(korvoGtpEngine("/bin/korvo_gtp").commandFor(5), (Words{"/bin/korvo_gtp", "--level", "5"}));
  // With levels at 0 the argv is returned as it is, whatever level is asked for.
  const EngineSpec plain{"MEU", {"my-engine", "-q"}, 0, {}};
  EXPECT_EQ(plain.commandFor(5), (Words{"my-engine", "-q"}));
}

TEST(EngineList, CommandLineEngineIsNamedAfterItsProgram) {
  EngineSpec spec;
  std::string reason;
  ASSERT_TRUE(engineFromCommand("'/opt/x y/my-engine' --fast", spec, reason));
  EXPECT_EQ(spec.name, "my-engine");
  EXPECT_EQ(spec.argv, (Words{"/opt/x y/my-engine", "--fast"}));
  ASSERT_TRUE(engineFromCommand("/bin/um-motor-de-nome-muito-comprido-ç", spec, reason));
  // A name taken from a command is cut to 18 characters, where the same length in a configuration
  // line is an error.
  EXPECT_EQ(spec.name, "um-motor-de-nome-m");
  ASSERT_TRUE(engineFromCommand("çççççççççççççççççççç", spec, reason));
  // The cut counts characters and not bytes. Each ç takes two bytes in UTF-8, so a cut at 18 bytes
  // would leave only nine.
  EXPECT_EQ(spec.name, "çççççççççççççççççç");
  EXPECT_FALSE(engineFromCommand("   ", spec, reason));
  EXPECT_FALSE(reason.empty());
}

TEST(EngineList, ListedEnginesComeFirstAndKeepTheirNames) {
  const std::vector<EngineSpec> listed = {{"gnu go", {"my-gnugo"}, 0, {}}, {"OUTRO", {"other"}, 0, {}}};
  const std::vector<EngineSpec> found = {gnuGoEngine("/usr/games/gnugo"), korvoGtpEngine("/bin/korvo_gtp")};
  const std::vector<EngineSpec> merged = mergeEngines(listed, found);
  ASSERT_EQ(merged.size(), 3u);
  // "gnu go" and "GNU GO" count as the same name, so the found one is dropped and four specs
  // become three.
  EXPECT_EQ(merged[0].argv, Words{"my-gnugo"});
  EXPECT_EQ(merged[1].name, "OUTRO");
  EXPECT_EQ(merged[2].name, "KORVO GTP");
}

}  // namespace
}  // namespace korvo::engine
