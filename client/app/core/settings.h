#pragma once
// The choices a player makes under Options and on the level screens, kept
// between runs in a small text file of "key = value" lines:
//
//   # Korvo settings
//   board = 19              9, 13 or 19
//   handicap = 0            0 (an even game) or 2 to 9 stones
//   komi = 6.5              -50 to 50 in steps of 0.5
//   scene = temple          temple or universe
//   time = 600              seconds per move, 30 to 3600 in steps of 5
//   black_level = 3         Korvo's levels, 1 to 6
//   white_level = 6
//   opponent = KORVO        KORVO or the name of an engine of the list
//   black_engine_level = 10 an engine's levels, 1 to 10
//   white_engine_level = 10
//   coordinates = on        on or off: the board's edges labelled
//   clock = per-move        per-move, none, absolute, byo-yomi, canadian or fischer
//   main_time = 600         seconds of main time, 0 to 5400
//   byo_yomi_periods = 5    1 to 30, of byo_yomi_seconds = 30 (5 to 600)
//   canadian_stones = 25    1 to 100, in canadian_seconds = 600 (30 to 3600)
//   fischer_increment = 10  seconds after each move, 1 to 300
//   advisor = KORVO MESTRE  the engine that analyses (absent: Korvo's search)
//
// A byte-order mark at the start, blank lines and lines starting with #
// are skipped. Reading never fails: whatever cannot be read keeps its
// default and is reported.

#include <string>
#include <string_view>
#include <vector>

#include "client/app/core/game_state.h"

namespace korvo::app {

struct Settings {
  int boardSize = 19;
  int scene = kTempleScene;
  int timeLimit = 600;
  int computerLevel[2] = {3, 6};  // by Colour
  std::string opponent = kKorvoName;
  int engineLevel[2] = {kDefaultEngineLevel, kDefaultEngineLevel};  // by Colour
  bool coordinates = true;
  int handicap = 0;
  int komiHalfPoints = go::kKomiHalfPoints;
  ClockChoice clock;
  std::string advisor;  // empty: the default advisor
};

// The problems of a file that are kept and shown; the others are counted.
inline constexpr size_t kShownProblems = 3;

struct SettingsRead {
  Settings settings;
  // The first lines that could not be read, "line N: why", at most
  // kShownProblems of them.
  std::vector<std::string> problems;
  size_t problemCount = 0;  // all of them
};

SettingsRead parseSettings(std::string_view text);
std::string writeSettings(const Settings& settings);

// The settings a state shows (the opponent is named by the caller), and
// a state that takes them.
Settings settingsOf(const ClientState& state, const std::string& opponentName);
void applySettings(const Settings& settings, ClientState& state);

}  // namespace korvo::app
