/*
 * Turns UTF-8 text into labels, which hold cell numbers of the glyph sheet, and builds the rows
 * that join a heading and a name. Text is decoded sign by sign, put in capitals when asked, and
 * looked up in the sheet. Finished rows stay in one map shared by all callers behind a mutex, so a
 * row is built only the first time it is asked for.
 */
#include "client/app/core/opponent.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace korvo::app {

namespace {

constexpr char32_t kLatinSmallFirst = U'à';
constexpr char32_t kLatinSmallLast = U'þ';
constexpr char32_t kDivisionSign = U'÷';
constexpr char32_t kLatinCaseOffset = U'à' - U'À';

char32_t capital(char32_t sign) {
  if (sign >= U'a' && sign <= U'z') return sign - (U'a' - U'A');
  // Latin-1 capitals lie 0x20 below their small letters, so é (0xE9) becomes É (0xC9). The
  // division sign (0xF7) sits among the letters and must stay as it is.
  if (sign >= kLatinSmallFirst && sign <= kLatinSmallLast && sign != kDivisionSign)
    return sign - kLatinCaseOffset;
  return sign;
}

void append(Label& out, const Label& part) {
  for (size_t i = 0; i < part.size() && out.count < kLabelCapacity; ++i) out.codes[out.count++] = part[i];
}

Label sheetCells(std::string_view text, bool capitals) {
  static const int unknown = render::glyphCell(U'?');
  Label out;
  for (size_t pos = 0; pos < text.size() && out.count < kLabelCapacity;) {
    const char32_t sign = render::decodeUtf8(text, pos);
    const int cell = render::glyphCell(capitals ? capital(sign) : sign);
    out.codes[out.count++] = static_cast<uint8_t>(cell >= 0 ? cell : unknown);
  }
  return out;
}

}  // namespace

Label runtimeLabel(std::string_view text) { return sheetCells(text, true); }

Label labelAsWritten(std::string_view text) { return sheetCells(text, false); }

const Label& opponentRowLabel(std::string_view name) { return keptRowLabel(labels::kOpponentHeading, name); }

const Label& keptRowLabel(const Text& heading, std::string_view name) {
  // One label per heading, language and name ever shown.
  static std::mutex mutex;
  // Inserting into a std::map never moves its other entries, so the references handed out earlier
  // stay valid as names are added.
  static std::map<std::string, Label, std::less<>> kept;
  // The heading counts by its address, not its words, so callers must pass the same long-lived
  // Text each time.
  const std::string key = std::to_string(reinterpret_cast<uintptr_t>(&heading)) + ":" +
                          std::to_string(static_cast<int>(language())) + ":" + std::string(name);
  std::lock_guard lock(mutex);
  if (const auto found = kept.find(key); found != kept.end()) return found->second;
  Label out = heading;
  append(out, runtimeLabel(name));
  return kept.emplace(key, out).first->second;
}

}  // namespace korvo::app
