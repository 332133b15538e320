// korvo_gtp as a controller meets it: a child process on two pipes, its
// command line, queued commands and the end of its input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "server/gtp/arguments.h"
#include "tests/gtp_engine/engine_process.h"

namespace korvo::gtp_motor {
namespace {

// Runs korvo_gtp as a child process, queues a batch of commands and compares the replies as text,
// then checks option parsing by calling le_argumentos directly. The program comes from the
// directory in KORVO_BIN, or from the working directory when that is unset. EngineProcess::ask
// returns an empty vector on failure, so the tests check the reply count before they index or
// compare runs.
std::string programa() {
  const char* bin = std::getenv("KORVO_BIN");
  return std::string(bin ? bin : ".") + "/korvo_gtp";
}

// Drops the reply ids and keeps mark and text, so a test that cares about ids must read them from
// the responses.
std::vector<std::string> textos(const std::vector<gtp::Response>& r) {
  std::vector<std::string> out;
  for (const gtp::Response& x : r) out.push_back((x.success ? "=" : "?") + x.text);
  return out;
}

TEST(Program, AnswersQueuedCommandsInOrderAtTheLevelAsked) {
  teste::EngineProcess p({programa(), "--level", "1"});
  ASSERT_TRUE(p.running());
  // The blank and comment lines get no reply of their own.
  const auto r = p.ask({"1 boardsize 9\r", "\n# nothing\n2 genmove b", "3 play b J1", "4 name", "5 quit"});
  ASSERT_EQ(r.size(), 5u);
  // Level 1 answers J1 for Black, so the third command meets an occupied point and fails without
  // stopping the queue.
  EXPECT_EQ(textos(r), (std::vector<std::string>{"=", "=J1", "?illegal move", "=Korvo", "="}));
  EXPECT_EQ(r[1].id, 2);
}

TEST(Program, SeedsVaryTheRandomLevels) {
  const std::vector<std::string> jogo = {"boardsize 9", "genmove b", "genmove w", "genmove b", "genmove w"};
  auto joga = [&](std::vector<std::string> argv) {
    argv.insert(argv.begin(), programa());
    teste::EngineProcess p(argv);
    return textos(p.ask(jogo));
  };
  const auto inicio = joga({"--level", "2"});
  // Two failed runs would both be empty and compare equal; this count rules that out.
  ASSERT_EQ(inicio.size(), jogo.size());
  // Without --seed the random level still repeats itself, so only a given seed changes the game.
  EXPECT_EQ(joga({"--level", "2"}), inicio);
  EXPECT_EQ(joga({"--level", "2", "--seed", "5"}), joga({"--seed", "5", "--level", "2"}));
  EXPECT_NE(joga({"--level", "2", "--seed", "5"}), inicio);
}

TEST(Program, OneThreadAndASeedRepeatTheSearch) {
  const std::vector<std::string> jogo = {"boardsize 7", "genmove b", "genmove w", "genmove b", "genmove w"};
  auto joga = [&](const std::string& semente) {
    // All three options matter here: the test promises repeatable search only for one thread and a
    // fixed seed.
    teste::EngineProcess p({programa(), "--level", "7", "--threads", "1", "--seed", semente});
    return textos(p.ask(jogo));
  };
  const auto primeiro = joga("3");
  ASSERT_EQ(primeiro.size(), jogo.size());
  EXPECT_EQ(joga("3"), primeiro);
}

TEST(Program, AnalysisEndsAtTheNextCommandQueuedBehindIt) {
  teste::EngineProcess p({programa(), "--level", "7", "--threads", "1"});
  // The second analysis is ended by an empty line.
  const auto r =
      p.ask({"boardsize 9", "1 kata-analyze 1 ownership true", "2 name", "3 lz-analyze b 1\n", "4 quit"});
  ASSERT_EQ(r.size(), 5u);
  // Analysis text depends on the search, so only ids and success are checked; matching ids show
  // that each analysis gave one reply and swallowed no queued command.
  EXPECT_EQ(r[1].id, 1);
  EXPECT_TRUE(r[1].success);
  EXPECT_EQ(r[2].id, 2);
  EXPECT_EQ(r[2].text, "Korvo");
  EXPECT_EQ(r[3].id, 3);
  EXPECT_EQ(r[4].id, 4);
}

TEST(Program, CommandLine) {
  struct Caso {
    std::vector<const char*> argv;
    int nivel;
    // Whether a seed was given at all; --seed 0 counts as given.
    bool semente;
    bool erro;
  };
  const Caso casos[] = {
      {{"korvo_gtp"}, 6, false, false},
      {{"korvo_gtp", "--level", "3"}, 3, false, false},
      {{"korvo_gtp", "--seed", "0", "--level", "1"}, 1, true, false},
      {{"korvo_gtp", "--level", "0"}, 6, false, true},
      {{"korvo_gtp", "--level", "10", "--threads", "2", "--no-resign"}, 10, false, false},
      {{"korvo_gtp", "--resign-threshold", "0.1", "--seed", "4"}, 6, true, false},
      {{"korvo_gtp", "--level", "11"}, 6, false, true},
      {{"korvo_gtp", "--threads", "0"}, 6, false, true},
      {{"korvo_gtp", "--threads"}, 6, false, true},
      {{"korvo_gtp", "--resign-threshold", "1"}, 6, false, true},
      {{"korvo_gtp", "--resign-threshold", "x"}, 6, false, true},
      {{"korvo_gtp", "--level", "x"}, 6, false, true},
      {{"korvo_gtp", "--level"}, 6, false, true},
      {{"korvo_gtp", "--seed", "-1"}, 6, false, true},
      {{"korvo_gtp", "--mode", "gtp", "--level", "2"}, 2, false, false},
      {{"korvo_gtp", "--mode", "ascii"}, 6, false, true},
      {{"korvo_gtp", "--mode"}, 6, false, true},
  };
  for (const Caso& c : casos) {
    // The array has no null entry after the last argument, so parsing must go by the count.
    const Opcoes o = le_argumentos(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(!o.erro.empty(), c.erro) << c.argv.size() << " " << c.argv.back();
    // In rows that expect an error, the level and seed columns are placeholders and are not
    // compared.
    if (c.erro) continue;
    EXPECT_EQ(o.nivel, c.nivel) << c.argv.back();
    EXPECT_EQ(o.semente.has_value(), c.semente) << c.argv.back();
  }
}

}  // namespace
}  // namespace korvo::gtp_motor
