/*
 * Builds the list of engines a game can use, from the text of motores.conf, from one command line
 * or from a program found on the machine, and turns a chosen menu level into the command to run.
 * Each source gives the same EngineSpec, so the merge and commandFor need not know where an engine
 * came from. Config text goes line by line through comment removal, trimming, the name checks and
 * the command splitter; a refused line adds a problem and the next one is still read. Nothing here
 * touches files or processes or keeps state between calls.
 */
#include "client/engine/engine_list.h"

#include <algorithm>

#include "client/engine/command_line.h"
#include "go/levels.h"

namespace korvo::engine {

namespace {

constexpr int kGnuGoLevels = 10;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Korvo's levels of a range as the menu's 1, 2, ...
EngineSpec korvoLevels(std::string name, const std::string& program, go::LevelRange range) {
  // The offset makes the menu's level 1 the first of the range: a range that starts at 7 gets
  // offset 6, so 1 is sent as 7.
  return EngineSpec{std::move(name), {program}, range.count(), "--level", range.first - 1};
}

// The carriage return is among the blanks so that a file with CRLF line ends reads the same. The
// result is a view into the caller's text and lives no longer than it.
std::string_view trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The line without its comment: a # at the start or after a blank, outside
// quotes.
std::string_view withoutComment(std::string_view line) {
  // Zero outside quotes, else the sign that opened the quote and alone can close it.
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      // Only inside double quotes does a backslash protect the next sign, so \" does not end the
      // quote; inside single quotes it is plain text.
      if (c == '\\' && quote == '"' && i + 1 < line.size())
        ++i;
      else if (c == quote)
        quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\') {
      // The escaped sign is stepped over, so an escaped quote opens nothing.
      ++i;
    } else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  // Reached too when a quote is left open: a # after it then counts as text.
  return line;
}

// Counts UTF-8 signs; false on a control sign or a malformed sequence.
bool countSigns(std::string_view text, size_t& count) {
  count = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Continuation bytes that must follow the lead byte. For 0xC3 0xA9 (é) it is 1, so the loop
    // moves two bytes on and counts one sign.
    size_t extra = 0;
    if (lead < 0x20 || lead == 0x7F) return false;
    if (lead >= 0xF0 && lead < 0xF8)
      extra = 3;
    else if (lead >= 0xE0)
      extra = 2;
    else if (lead >= 0xC0)
      extra = 1;
    else if (lead >= 0x80)
      return false;
    // Bytes from 0xF8 up have passed through the 0xE0 branch above, so they are refused here.
    if (lead >= 0xF8) return false;
    for (size_t k = 1; k <= extra; ++k)
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
    ++count;
  }
  return true;
}

// Names are shown in capitals, so case does not tell two engines apart.
bool sameName(const EngineSpec& a, const std::string& name) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return std::equal(a.name.begin(), a.name.end(), name.begin(), name.end(),
                    [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

// Clamps in the menu's numbers first and adds the offset after. With 4 levels and offset 6, level
// 9 becomes 4 and the command ends in "--level 10".
std::vector<std::string> EngineSpec::commandFor(int level) const {
  std::vector<std::string> command = argv;
  if (levels > 0 && !levelOption.empty()) {
    command.push_back(levelOption);
    command.push_back(std::to_string(std::clamp(level, 1, levels) + levelOffset));
  }
  return command;
}

EngineConfig parseEngineConfig(std::string_view text) {
  EngineConfig config;
  int number = 0;
  size_t start = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  while (start < text.size()) {
    // The last line may lack its newline: end is then the text's size, and start moves past it and
    // ends the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trim(withoutComment(text.substr(start, end - start)));
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // user's editor.
    ++number;
    if (line.empty()) continue;
    // Five bad lines leave three messages and a problemCount of 5.
    const auto problem = [&](std::string message) {
      if (config.problems.size() < kShownConfigProblems)
        config.problems.push_back({number, std::move(message)});
      ++config.problemCount;
    };
    if (config.engines.size() >= kMaxListedEngines) {
      problem("mais de " + std::to_string(kMaxListedEngines) + " motores");
      continue;
    }
    // The first = divides the line, so the command may hold others: "X = prog --a=b" runs "prog
    // --a=b".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problem("falta o sinal = entre o nome e o comando");
      continue;
    }
    const std::string name(trim(line.substr(0, equals)));
    const std::string_view command = trim(line.substr(equals + 1));
    size_t signs = 0;
    // The order matters: countSigns fills signs for the length check after it. Names are compared
    // only with engines already accepted, so a refused line does not reserve its name.
    if (name.empty()) {
      problem("falta o nome do motor");
    } else if (!countSigns(name, signs)) {
      problem("o nome tem sinais inválidos");
    } else if (signs > kMaxEngineNameLength) {
      problem("o nome tem mais de " + std::to_string(kMaxEngineNameLength) + " sinais");
    } else if (command.empty()) {
      problem("falta o comando do motor");
    } else if (std::any_of(config.engines.begin(), config.engines.end(),
                           [&](const EngineSpec& e) { return sameName(e, name); })) {
      problem("o motor " + name + " já foi dado");
    } else {
      CommandLine split = splitCommandLine(command);
      if (!split.ok()) {
        problem(split.error);
      } else {
        config.engines.push_back(EngineSpec{name, std::move(split.words), 0, {}});
      }
    }
  }
  return config;
}

EngineSpec gnuGoEngine(const std::string& program) {
  return EngineSpec{"GNU GO", {program, "--mode", "gtp"}, kGnuGoLevels, "--level"};
}

EngineSpec korvoGtpEngine(const std::string& program) {
  return korvoLevels("KORVO GTP", program, go::kPlayerLevels);
}

EngineSpec korvoSearchEngine(const std::string& program) {
  return korvoLevels("KORVO MESTRE", program, go::kSearchLevels);
}

std::optional<EngineSpec> defaultAdvisor(const std::vector<EngineSpec>& engines) {
  // Built with no program, just to read the name from the one place that sets it.
  const std::string name = korvoSearchEngine("").name;
  for (const EngineSpec& e : engines) {
    if (e.name != name) continue;
    EngineSpec advisor = e;
    // Writes the top level into the arguments themselves.
    advisor.argv = e.commandFor(e.levels);
    return advisor;
  }
  return std::nullopt;
}

// On failure only reason is set and out stays as it was.
bool engineFromCommand(std::string_view command, EngineSpec& out, std::string& reason) {
  CommandLine split = splitCommandLine(command);
  if (!split.ok()) {
    reason = split.error;
    return false;
  }
  const std::string& program = split.words.front();
  const size_t slash = program.find_last_of('/');
  std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  // A path that ends in a slash has no last part, so the whole path serves as the name.
  if (name.empty()) name = program;
  // As long as a listed engine's name may be, cut between two signs.
  size_t signs = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
    // The sign after the last allowed one marks the cut: for 20 plain letters that is i = 18,
    // which leaves 18.
    if (starts && ++signs > kMaxEngineNameLength) {
      name.resize(i);
      break;
    }
  }
  out = EngineSpec{std::move(name), std::move(split.words), 0, {}};
  return true;
}

std::vector<EngineSpec> mergeEngines(std::vector<EngineSpec> listed, const std::vector<EngineSpec>& found) {
  for (const EngineSpec& engine : found) {
    const bool taken = std::any_of(listed.begin(), listed.end(),
                                   [&](const EngineSpec& e) { return sameName(e, engine.name); });
    // Added engines join the list that is searched, so two found engines of one name give a single
    // entry.
    if (!taken) listed.push_back(engine);
  }
  return listed;
}

}  // namespace korvo::engine
