#pragma once
// The engines the client can play against: those the user lists in
// motores.conf, one "NAME = COMMAND" per line with # comments, and those
// found on this machine (GNU Go, Korvo's own GTP engine).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::engine {

constexpr int kMaxEngineLevels = 10;
constexpr size_t kMaxEngineNameLength = 18;  // signs, so the Options row fits the window
// motores.conf lists at most this many engines; later lines are left out.
constexpr size_t kMaxListedEngines = 32;
// The problems of motores.conf that are kept and shown; the rest are
// counted.
constexpr size_t kShownConfigProblems = 3;

struct EngineSpec {
  std::string name;               // shown in the menu and in error boxes
  std::vector<std::string> argv;  // the program and its arguments
  int levels = 0;                 // 1 .. levels, or 0 for an engine without levels
  std::string levelOption;        // given before the level: "--level"
  int levelOffset = 0;            // the engine's own number is the menu's plus this

  // The command for `level` (ignored without levels).
  std::vector<std::string> commandFor(int level) const;
};

struct ConfigProblem {
  int line = 0;  // counted from 1
  std::string message;
};

struct EngineConfig {
  std::vector<EngineSpec> engines;
  std::vector<ConfigProblem> problems;  // the first lines left out, and why
  size_t problemCount = 0;              // all the lines left out
};

// Reads the text of motores.conf (a byte-order mark at its start is
// skipped). A line that cannot be read is left out with its problem; the
// others still count.
EngineConfig parseEngineConfig(std::string_view text);

// GNU Go with its ten levels, run from `program`.
EngineSpec gnuGoEngine(const std::string& program);
// Korvo's own GTP engine at `program`, with Korvo's six levels.
EngineSpec korvoGtpEngine(const std::string& program);
// The same program's tree search, its levels 7 to 10 as the menu's 1 to 4.
EngineSpec korvoSearchEngine(const std::string& program);
// An engine given as one command line, named after its program.
// False with the reason when the line cannot be split.
bool engineFromCommand(std::string_view command, EngineSpec& out, std::string& reason);

// The advisor when the user chose none: Korvo's tree search at its
// highest level, if it is in `engines`.
std::optional<EngineSpec> defaultAdvisor(const std::vector<EngineSpec>& engines);

// The user's engines, then the engines found (each only if no listed
// engine has its name already).
std::vector<EngineSpec> mergeEngines(std::vector<EngineSpec> listed, const std::vector<EngineSpec>& found);

}  // namespace korvo::engine
