/*
 * Reads and writes the settings file, "key = value" lines, and moves its values to and from
 * ClientState. parseSettings cuts the text into lines, readLine finds the key in kKeys and calls
 * its reader, and a reader returns an empty string or the reason it refused. A bad line is
 * reported and skipped, leaving that setting as it was. Lines may come in any order, so checks
 * that need two settings wait for applySettings. A new setting needs a row in kKeys, a line in
 * writeSettings and, if the state holds it, a copy in both settingsOf and applySettings.
 */
#include "client/app/core/settings.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "client/app/core/game_choice.h"
#include "client/app/core/scenes.h"
#include "client/engine/engine_list.h"
#include "go/handicap.h"
#include "go/komi.h"
#include "go/levels.h"

namespace korvo::app {

namespace {

constexpr int kFirstEngineLevel = 1;  // an engine's menu levels
constexpr std::string_view kOnWord = "on";
constexpr std::string_view kOffWord = "off";
constexpr size_t kLongestName = 64;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  // The carriage return counts as blank because lines are cut at the line feed alone: files with
  // CRLF endings then read the same.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number within [low, high], or an empty string: the reason.
std::string readNumber(std::string_view value, int low, int high, int& out) {
  int number = 0;
  // from_chars skips no blanks and accepts no plus sign, and it stops at the first sign that does
  // not fit. Comparing `end` with the end of the value therefore refuses "12a", and an empty value
  // fails as no number. `out` is written only on success.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error == std::errc::result_out_of_range) return "number out of range";
  if (error != std::errc() || end != value.data() + value.size()) return "not a whole number";
  if (number < low || number > high)
    return "out of range " + std::to_string(low) + " to " + std::to_string(high);
  out = number;
  return {};
}

std::string readBoard(std::string_view value, Settings& s) {
  int size = 0;
  if (std::string reason = readNumber(value, 9, 19, size); !reason.empty()) return reason;
  // The range alone would let sizes between the offered ones through, such as 10.
  if (!offeredBoardSize(size)) return "the board is 9, 13 or 19";
  s.boardSize = size;
  return {};
}

std::string readHandicap(std::string_view value, Settings& s) {
  int stones = 0;
  // Every board offered takes the same most.
  if (std::string reason = readNumber(value, 0, go::maxHandicap(19), stones); !reason.empty()) return reason;
  if (stones == 1) return "one stone is no handicap: 0 or 2 to 9";
  s.handicap = stones;
  return {};
}

std::string readKomiValue(std::string_view value, Settings& s) {
  const std::optional<int> komi = go::readKomi(value);
  if (!komi) return "not a komi in steps of 0.5";
  if (!go::komiInRange(*komi)) return "out of range -50 to 50";
  // Kept in half points, so that steps of 0.5 stay whole numbers: 6.5 is 13.
  s.komiHalfPoints = *komi;
  return {};
}

std::string readScene(std::string_view value, Settings& s) {
  if (const int scene = sceneOfWord(value); scene >= 0) {
    s.scene = scene;
    return {};
  }
  std::string words;
  // Joins the words from the table, so the message follows kScenes: two rows give "temple or
  // universe", and three would be joined as "a, b or c".
  for (size_t i = 0; i < kScenes.size(); ++i)
    words += std::string(i == 0                    ? ""
                         : i + 1 == kScenes.size() ? " or "
                                                   : ", ") +
             std::string(kScenes[i].word);
  return "the scene is " + words;
}

std::string readTime(std::string_view value, Settings& s) {
  int seconds = 0;
  if (std::string reason = readNumber(value, kShortestTimeLimit, kLongestTimeLimit, seconds); !reason.empty())
    return reason;
  if (seconds % kTimeStep != 0) return "not a multiple of " + std::to_string(kTimeStep) + " seconds";
  s.timeLimit = seconds;
  return {};
}

std::string readOpponent(std::string_view value, Settings& s) {
  if (value.empty()) return "no name";
  if (value.size() > kLongestName) return "name too long";
  for (const char c : value) {
    // char may be signed, and the bytes of accented UTF-8 letters would then be negative and pass
    // for control characters. The length limit above counts bytes too, not letters.
    if (static_cast<unsigned char>(c) < ' ') return "control character in the name";
  }
  s.opponent = std::string(value);
  return {};
}

std::string readAdvisor(std::string_view value, Settings& s) {
  // Borrows the opponent's checks through a scratch Settings, so that s.opponent stays untouched.
  Settings named;
  if (std::string reason = readOpponent(value, named); !reason.empty()) return reason;
  s.advisor = named.opponent;
  return {};
}

std::string readCoordinates(std::string_view value, Settings& s) {
  if (value != kOnWord && value != kOffWord) return "the coordinates are on or off";
  s.coordinates = value == kOnWord;
  return {};
}

// The clock's kinds as the file names them, in kClockKinds order.
constexpr std::string_view kClockWords[] = {"per-move", "none",     "absolute",
                                            "byo-yomi", "canadian", "fischer"};
// This compares the lengths only. A kind moved in kClockKinds must be moved here by hand, or files
// would name the wrong clock.
static_assert(std::size(kClockWords) == kClockKinds.size());

std::string_view clockWord(ClockKind kind) {
  for (size_t i = 0; i < kClockKinds.size(); ++i)
    if (kClockKinds[i] == kind) return kClockWords[i];
  // A kind that is not in the list is written as the first word, "per-move".
  return kClockWords[0];
}

std::string readClockKind(std::string_view value, Settings& s) {
  for (size_t i = 0; i < kClockKinds.size(); ++i) {
    if (kClockWords[i] != value) continue;
    s.clock.kind = kClockKinds[i];
    return {};
  }
  return "the clock is per-move, none, absolute, byo-yomi, canadian or fischer";
}

// A clock number within its widest range (main time may be 0 with
// overtime).
template <ClockField Field>
std::string readClockNumber(std::string_view value, Settings& s) {
  // The clock's kind may be named on a later line, so the number is held against the byo-yomi
  // range whatever the kind; applySettings narrows the main time afterwards.
  const FieldRange r = rangeOf(Field, ClockKind::ByoYomi);
  return readNumber(value, r.low, r.high, valueOf(s.clock, Field));
}

// A row of the table: the key as the file spells it and the reader for its value, which returns
// the reason for a refusal or an empty string.
struct Key {
  std::string_view name;
  std::string (*read)(std::string_view value, Settings& s);
};

// The colour is a template argument because Key::read has no room for one: each colour gets a
// function of its own with the common signature.
template <int Colour>
std::string readLevel(std::string_view value, Settings& s) {
  return readNumber(value, go::kPlayerLevels.first, go::kPlayerLevels.last, s.computerLevel[Colour]);
}

template <int Colour>
std::string readEngineLevel(std::string_view value, Settings& s) {
  return readNumber(value, kFirstEngineLevel, engine::kMaxEngineLevels, s.engineLevel[Colour]);
}

// A row's index is also its bit in the `seen` mask, an unsigned int, so the table must not have
// more rows than that type has bits. The names must match those in writeSettings.
constexpr Key kKeys[] = {
    {"board", readBoard},
    {"scene", readScene},
    {"time", readTime},
    {"black_level", readLevel<kBlack>},
    {"white_level", readLevel<kWhite>},
    {"opponent", readOpponent},
    {"black_engine_level", readEngineLevel<kBlack>},
    {"white_engine_level", readEngineLevel<kWhite>},
    {"coordinates", readCoordinates},
    {"handicap", readHandicap},
    {"komi", readKomiValue},
    {"clock", readClockKind},
    {"main_time", readClockNumber<ClockField::Main>},
    {"byo_yomi_periods", readClockNumber<ClockField::Periods>},
    {"byo_yomi_seconds", readClockNumber<ClockField::PeriodSeconds>},
    {"canadian_stones", readClockNumber<ClockField::Stones>},
    {"canadian_seconds", readClockNumber<ClockField::StonesSeconds>},
    {"fischer_increment", readClockNumber<ClockField::Increment>},
    {"advisor", readAdvisor},
};

// Reads one line into `s`; the reason when it could not.
std::string readLine(std::string_view line, Settings& s, unsigned& seen) {
  // The first "=" divides the line; later ones belong to the value, so an opponent's name may
  // contain them.
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "no \"=\"";
  const std::string_view key = trimmed(line.substr(0, equals));
  const std::string_view value = trimmed(line.substr(equals + 1));
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    if (kKeys[i].name != key) continue;
    const unsigned bit = 1u << i;
    if (seen & bit) return "\"" + std::string(key) + "\" given again";
    // Marked before the value is read: a second line for the same key is refused even when the
    // first one had a bad value.
    seen |= bit;
    // The reader works on a copy that replaces `s` only on success, so a refused line changes
    // nothing, whatever the reader had already written.
    Settings read = s;
    if (std::string reason = kKeys[i].read(value, read); !reason.empty())
      return std::string(key) + ": " + reason;
    s = read;
    return {};
  }
  // The unknown key is cut to 64 bytes, which keeps a stray long line from filling the message.
  return "unknown setting \"" + std::string(key.substr(0, kLongestName)) + "\"";
}

}  // namespace

SettingsRead parseSettings(std::string_view text) {
  SettingsRead out;
  unsigned seen = 0;
  int number = 0;
  // Left in place, the mark would become part of the first line, whose key would then be unknown
  // or whose "#" would no longer stand first.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Without a line feed `end` is npos: substr above took all that was left, and the empty view
    // here ends the loop. The last line thus needs no line feed.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // "#" opens a comment only at the start of a line; further on it is part of the value. Skipped
    // lines have been counted already, so the numbers in the messages match the file.
    if (line.empty() || line.front() == '#') continue;
    if (std::string reason = readLine(line, out.settings, seen); !reason.empty()) {
      // The messages stop at kShownProblems, but problemCount goes on, so a caller can tell that
      // there were more.
      if (out.problems.size() < kShownProblems)
        out.problems.push_back("line " + std::to_string(number) + ": " + reason);
      ++out.problemCount;
    }
  }
  return out;
}

// Writes the keys in the order of kKeys. The advisor's line is left out when there is none,
// because readAdvisor refuses an empty name.
std::string writeSettings(const Settings& s) {
  const auto line = [](std::string_view key, const std::string& value) {
    return std::string(key) + " = " + value + "\n";
  };
  return "# Korvo settings\n" + line("board", std::to_string(s.boardSize)) +
         line("scene", std::string(sceneOf(s.scene).word)) + line("time", std::to_string(s.timeLimit)) +
         line("black_level", std::to_string(s.computerLevel[kBlack])) +
         line("white_level", std::to_string(s.computerLevel[kWhite])) + line("opponent", s.opponent) +
         line("black_engine_level", std::to_string(s.engineLevel[kBlack])) +
         line("white_engine_level", std::to_string(s.engineLevel[kWhite])) +
         line("coordinates", std::string(s.coordinates ? kOnWord : kOffWord)) +
         line("handicap", std::to_string(s.handicap)) + line("komi", go::komiText(s.komiHalfPoints)) +
         line("clock", std::string(clockWord(s.clock.kind))) +
         line("main_time", std::to_string(s.clock.mainSeconds)) +
         line("byo_yomi_periods", std::to_string(s.clock.periods)) +
         line("byo_yomi_seconds", std::to_string(s.clock.periodSeconds)) +
         line("canadian_stones", std::to_string(s.clock.stones)) +
         line("canadian_seconds", std::to_string(s.clock.stonesSeconds)) +
         line("fischer_increment", std::to_string(s.clock.incrementSeconds)) +
         (s.advisor.empty() ? std::string() : line("advisor", s.advisor));
}

// Nothing here fills s.advisor, which keeps its default: a caller that wants its line in the file
// sets it before writeSettings.
Settings settingsOf(const ClientState& state, const std::string& opponentName) {
  Settings s;
  // A non-zero keptBoardSize is the player's setting while boardSize holds another one, so it is
  // the one saved.
  s.boardSize = state.keptBoardSize != 0 ? state.keptBoardSize : state.boardSize;
  s.scene = state.scene;
  s.timeLimit = state.timeLimit;
  s.opponent = opponentName;
  s.coordinates = state.coordinatesShown;
  s.handicap = state.handicap;
  s.komiHalfPoints = state.komiHalfPoints;
  s.clock = state.clock;
  for (const int colour : {kBlack, kWhite}) {
    s.computerLevel[colour] = state.computerLevel[colour];
    s.engineLevel[colour] = state.engineLevel[colour];
  }
  return s;
}

// The names of the opponent and the advisor are not applied here; they remain with the caller.
void applySettings(const Settings& settings, ClientState& state) {
  state.boardSize = settings.boardSize;
  // Cleared together with the new size, or settingsOf would go on saving the old kept one.
  state.keptBoardSize = 0;
  state.scene = settings.scene;
  state.timeLimit = settings.timeLimit;
  state.coordinatesShown = settings.coordinates;
  // The reader allowed the most of a 19 board; here the number is lowered to what the chosen board
  // takes.
  state.handicap = std::min(settings.handicap, go::maxHandicap(settings.boardSize));
  state.komiHalfPoints = settings.komiHalfPoints;
  state.clock = settings.clock;
  // A main time of 0 needs overtime after it.
  const FieldRange main = rangeOf(ClockField::Main, state.clock.kind);
  // Done after the clock is copied, since the range depends on its kind: a main time of 0 read
  // under the byo-yomi range is raised to the lowest that this kind allows.
  state.clock.mainSeconds = std::clamp(state.clock.mainSeconds, main.low, main.high);
  for (const int colour : {kBlack, kWhite}) {
    state.computerLevel[colour] = settings.computerLevel[colour];
    state.engineLevel[colour] = settings.engineLevel[colour];
  }
}

}  // namespace korvo::app
