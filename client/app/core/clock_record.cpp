/*
 * Writes a game's clock into SGF properties and reads it back. The root holds the main time and
 * overtime, and each move the mover's time left; the values are kept raw in lists of extra
 * properties, where writing replaces one of the same name. The overtime text is the program's own
 * wording, so overtimeText and the patterns in clockOfRecord must be changed together.
 */
#include "client/app/core/clock_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sgf/values.h"

namespace korvo::app {

namespace {

using sgf::Property;

// Any earlier property of that name goes first, so writing again never leaves two. The value is
// stored raw; free text must be encoded by the caller.
void putProperty(std::vector<Property>& extra, const std::string& id, const std::string& value) {
  std::erase_if(extra, [&](const Property& p) { return p.id == id; });
  extra.push_back(Property{id, {value}});
}

// One without values counts as absent, so callers may read the first value unchecked.
const Property* findProperty(const std::vector<Property>& extra, const std::string& id) {
  for (const Property& p : extra)
    if (p.id == id && !p.rawValues.empty()) return &p;
  return nullptr;
}

// A whole number of seconds from a real value (TM, BL), none when it is
// not one or lies below zero.
std::optional<int64_t> seconds(const Property* p) {
  if (p == nullptr) return std::nullopt;
  const std::optional<double> value = sgf::decodeReal(p->rawValues.front());
  // The upper bound keeps the cast to a whole number in range. A fraction is dropped: 9.7 reads as
  // 9.
  if (!value || !std::isfinite(*value) || *value < 0 || *value > 1e9) return std::nullopt;
  return static_cast<int64_t>(std::floor(*value));
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::string overtimeText(const TimeControl& c) {
  switch (c.kind) {
    case ClockKind::ByoYomi:
      return std::to_string(c.periods) + "x" + std::to_string(c.periodSeconds) + " byo-yomi";
    case ClockKind::Canadian:
      return std::to_string(c.periods) + "/" + std::to_string(c.periodSeconds) + " Canadian";
    case ClockKind::Fischer: return "Fischer " + std::to_string(c.incrementSeconds);
    case ClockKind::None:
    case ClockKind::PerMove:
    case ClockKind::Absolute: break;
  }
  return {};
}

void putClock(const TimeControl& control, std::vector<Property>& rootExtra) {
  // Removed before the test below, so a game whose clock cannot be lost keeps no TM or OT from an
  // earlier one.
  std::erase_if(rootExtra, [](const Property& p) { return p.id == "TM" || p.id == "OT"; });
  if (!control.losesOnTime()) return;
  putProperty(rootExtra, "TM", std::to_string(control.mainSeconds));
  if (const std::string ot = overtimeText(control); !ot.empty())
    putProperty(rootExtra, "OT", sgf::encodeText(ot));
}

void putTimeLeft(const TimeControl& control, sgf::Colour mover, const ClockReading& left,
                 std::vector<Property>& moveExtra) {
  if (!control.losesOnTime()) return;
  const bool black = mover == sgf::Colour::Black;
  putProperty(moveExtra, black ? "BL" : "WL", std::to_string(left.seconds));
  // The count is written only in overtime; without it the reader takes the time as main time.
  if (left.overtime) putProperty(moveExtra, black ? "OB" : "OW", std::to_string(left.count));
}

// TM is required, and OT refines it: "5x30 byo-yomi" gives 5 periods of 30 s. The text is lowered
// first, so "Canadian" and "canadian" read alike. A TM of 0 is accepted only with overtime, since
// otherwise there would be no time to play with.
std::optional<TimeControl> clockOfRecord(const sgf::GameRecord& record) {
  const std::optional<int64_t> main = seconds(findProperty(record.rootExtra, "TM"));
  if (!main) return std::nullopt;
  TimeControl c;
  c.kind = ClockKind::Absolute;
  c.mainSeconds = *main;
  const Property* ot = findProperty(record.rootExtra, "OT");
  const std::string text = ot ? lower(sgf::decodeText(ot->rawValues.front(), true)) : std::string();
  long a = 0;
  long b = 0;
  // The formats read at most 15 characters into this, leaving room for the closing zero.
  char word[16] = {};
  // Zero and negative numbers are refused, and the limit of 1000 on counts keeps their cast to int
  // exact.
  const auto fits = [](long n, long high) { return n >= 1 && n <= high; };
  if (std::sscanf(text.c_str(), "%ldx%ld %15s", &a, &b, word) == 3 && std::string(word).starts_with("byo") &&
      fits(a, 1000) && fits(b, 1000000)) {
    c.kind = ClockKind::ByoYomi;
    c.periods = static_cast<int>(a);
    c.periodSeconds = b;
  } else if (std::sscanf(text.c_str(), "%ld/%ld %15s", &a, &b, word) == 3 &&
             std::string(word) == "canadian" && fits(a, 1000) && fits(b, 1000000)) {
    c.kind = ClockKind::Canadian;
    c.periods = static_cast<int>(a);
    c.periodSeconds = b;
  } else if (std::sscanf(text.c_str(), "fischer %ld", &a) == 1 && fits(a, 1000000)) {
    c.kind = ClockKind::Fischer;
    c.incrementSeconds = a;
  }
  // Another overtime is not known: main time alone, as absolute.
  if (c.mainSeconds <= 0 && !c.hasOvertime()) return std::nullopt;
  return c;
}

// Walks the moves in order and lets each later reading replace the one before. Moves of the other
// colour, and those without a readable time, leave the reading as it was.
ClockReading timeLeftInRecord(const sgf::GameRecord& record, size_t moves, sgf::Colour colour,
                              const TimeControl& control) {
  ClockReading left = startingTime(control);
  const bool black = colour == sgf::Colour::Black;
  const std::vector<sgf::Move> played = record.moves();
  // Asking for more moves than the record has stops at its last one.
  for (size_t i = 0; i < std::min(moves, played.size()); ++i) {
    const sgf::Move& m = played[i];
    if (m.colour != colour) continue;
    const std::optional<int64_t> s = seconds(findProperty(m.extra, black ? "BL" : "WL"));
    if (!s) continue;
    const Property* count = findProperty(m.extra, black ? "OB" : "OW");
    const std::optional<int> n = count ? sgf::decodeNumber(count->rawValues.front()) : std::nullopt;
    // Starts afresh, so an overtime count from an earlier move is not carried into a reading that
    // has none.
    left = ClockReading{};
    left.seconds = *s;
    // A count is believed only when positive and when the control has overtime; otherwise the
    // seconds stand as main time.
    if (n && *n > 0 && control.hasOvertime()) {
      left.overtime = true;
      left.count = *n;
    }
  }
  return left;
}

}  // namespace korvo::app
