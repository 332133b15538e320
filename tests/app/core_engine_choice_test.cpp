/*
 * Checks how the client gathers the engines it can play against and which one is chosen.
 * chooseEngines reads a list from the user's configuration folder and the command line into a
 * GameFlow, and cycleOpponent then walks from Korvo through the list and back. The configuration
 * must therefore be in place before chooseEngines runs. Labels, level counts and the engine's
 * command are then read back from the flow and its state.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/app/core/command_line.h"
#include "client/app/core/game_flow.h"

namespace korvo::app {
namespace {

using Words = std::vector<std::string>;

// XDG_CONFIG_HOME at a folder of its own holding `motores`.
class ConfigHome {
 public:
  // The name is a writable array because mkdtemp replaces the X's in it. The stream is a
  // temporary, so the list is written out and closed before the variable points to it.
  explicit ConfigHome(const std::string& motores) {
    char folder[] = "/tmp/korvo_config_XXXXXX";
    m_folder = mkdtemp(folder) ? folder : "";
    std::filesystem::create_directories(m_folder + "/korvo");
    std::ofstream(m_folder + "/korvo/motores.conf") << motores;
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  }
  // The environment belongs to the whole process, so the variable must not outlive the folder it
  // names.
  ~ConfigHome() {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(m_folder);
  }

 private:
  std::string m_folder;
};

// The glyph indexes are spelt as numbers, so that two labels can be compared and a mismatch can be
// read.
std::string rowText(const Label& row) {
  std::string out;
  for (size_t i = 0; i < row.size(); ++i) out += std::to_string(row[i]) + " ";
  return out;
}

TEST(EngineChoice, TheOptionsRowCyclesKorvoAndTheListedEngines) {
  ConfigHome home("UM = engine-one --fast\nbroken line\nDOIS = 'engine two'\n");
  GameFlow flow;
  char program[] = "Korvo";
  char* argv[] = {program, nullptr};
  chooseEngines(flow, 1, argv);
  // The list may hold more than the file names, so the test asks for at least two and later cycles
  // by the list's size. The line without an equals sign is skipped, and the quotes keep "engine
  // two" one word.
  ASSERT_GE(flow.engines().size(), 2u);
  EXPECT_EQ(flow.engines()[0].argv, (Words{"engine-one", "--fast"}));
  EXPECT_EQ(flow.engines()[1].argv, Words{"engine two"});
  ClientState& s = flow.state();
  EXPECT_EQ(s.opponent, kKorvoOpponent);
  // No chosen engine means that Korvo itself plays.
  EXPECT_EQ(flow.chosenEngine(), nullptr);
  EXPECT_EQ(rowText(*s.opponentRow), rowText(opponentRowLabel(kKorvoName)));
  flow.cycleOpponent();
  ASSERT_NE(flow.chosenEngine(), nullptr);
  EXPECT_EQ(flow.chosenEngine()->name, "UM");
  EXPECT_EQ(rowText(*s.opponentRow), rowText(opponentRowLabel("UM")));
  EXPECT_EQ(s.opponentLevels, 0);
  for (size_t i = 1; i < flow.engines().size(); ++i) flow.cycleOpponent();
  EXPECT_EQ(flow.chosenEngine(), &flow.engines().back());
  flow.cycleOpponent();
  EXPECT_EQ(s.opponent, kKorvoOpponent) << "after the last engine comes Korvo again";
  EXPECT_EQ(s.opponentLevels, kKorvoLevels);
}

TEST(EngineChoice, LevelsChosenSurviveAnEngineWithoutLevels) {
  GameFlow flow;
  flow.setEngines({{"SEM", {"plain"}, 0, {}}, engine::gnuGoEngine("/usr/games/gnugo")});
  ClientState& s = flow.state();
  // The level is set before any engine is chosen. It must pass unchanged through the engine with 0
  // levels and then end up as the last word of GNU Go's command.
  s.engineLevel[kWhite] = 4;
  flow.cycleOpponent();  // no levels
  EXPECT_EQ(s.opponentLevels, 0);
  flow.cycleOpponent();  // GNU Go
  EXPECT_EQ(s.opponentLevels, 10);
  EXPECT_EQ(s.engineLevel[kWhite], 4);
  EXPECT_EQ(flow.chosenEngine()->commandFor(s.engineLevel[kWhite]).back(), "4");
}

TEST(EngineChoice, EngineOnTheCommandLinePlaysWhateverTheRowSays) {
  ConfigHome home("UM = engine-one\n");
  GameFlow flow;
  char program[] = "Korvo";
  char option[] = "--engine";
  char command[] = "'/opt/my engines/gtp-thing' --mode gtp";
  // The command is one argument that is split again by its quotes, so the folder's space survives.
  // The name shown is the last part of the program's path.
  char* argv[] = {program, option, command, nullptr};
  chooseEngines(flow, 3, argv);
  ASSERT_NE(flow.chosenEngine(), nullptr);
  EXPECT_EQ(flow.chosenEngine()->name, "gtp-thing");
  EXPECT_EQ(flow.chosenEngine()->argv, (Words{"/opt/my engines/gtp-thing", "--mode", "gtp"}));
  EXPECT_EQ(flow.state().opponent, kCommandLineOpponent);
  // The command line's engine is not part of the cycle, so stepping the row leaves it in place.
  flow.cycleOpponent();
  EXPECT_EQ(flow.chosenEngine()->name, "gtp-thing");

  // The joined form, and a command that cannot be split is left out.
  GameFlow other;
  char joined[] = "--engine=gnugo --mode gtp";
  char* argv2[] = {program, joined, nullptr};
  chooseEngines(other, 2, argv2);
  ASSERT_NE(other.chosenEngine(), nullptr);
  EXPECT_EQ(other.chosenEngine()->argv, (Words{"gnugo", "--mode", "gtp"}));
  GameFlow refused;
  char open[] = "'unclosed";
  char* argv3[] = {program, option, open, nullptr};
  chooseEngines(refused, 3, argv3);
  EXPECT_EQ(refused.chosenEngine(), nullptr);
}

}  // namespace
}  // namespace korvo::app
