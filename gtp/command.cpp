/*
 * Cleans and splits GTP lines and converts the protocol's numbers. A raw command passes through
 * preprocessLine, is cut at spaces, and gives up its first word as the id if parseInt accepts it.
 * Refused text comes back as an empty optional, so callers must test before use.
 */
#include "gtp/command.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace korvo::gtp {
namespace {

constexpr char kTab = '\t';
constexpr char kDelete = 127;
constexpr char kFirstPrintable = ' ';
constexpr size_t kDecimalBufferBytes = 400;

bool isControl(char c) {
  // The cast matters where char is signed: bytes from 128 up, as in UTF-8 text, would otherwise be
  // negative and be removed as controls.
  return (static_cast<unsigned char>(c) < kFirstPrintable || c == kDelete) && c != kTab;
}

std::string clean(std::string_view raw, bool cutComment) {
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    if (cutComment && c == '#') break;
    // A control character vanishes without leaving a space, so the words on its two sides join; a
    // CR before the LF disappears this way.
    if (isControl(c)) continue;
    out.push_back(c == kTab ? ' ' : c);
  }
  return out;
}

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::string preprocessLine(std::string_view raw) { return clean(raw, true); }

std::string cleanReplyLine(std::string_view raw) { return clean(raw, false); }

std::optional<Command> parseCommand(std::string_view raw) {
  std::vector<std::string> words = splitWords(preprocessLine(raw));
  if (words.empty()) return std::nullopt;
  Command c;
  size_t next = 0;
  // A first word that parseInt refuses, such as "-1" or "2147483648", becomes the command name.
  if (auto id = parseInt(words[0])) {
    c.id = *id;
    next = 1;
  }
  if (next < words.size()) c.name = std::move(words[next++]);
  for (; next < words.size(); ++next) c.args.push_back(std::move(words[next]));
  return c;
}

std::string formatCommand(const Command& c) {
  std::string out;
  if (c.id) out = std::to_string(*c.id) + " ";
  out += c.name;
  for (const std::string& a : c.args) out += " " + a;
  return out;
}

std::optional<int64_t> parseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value is at most 2^31 - 1 before the next multiplication and
    // the int64_t cannot overflow, however long the text.
    if (value > kMaxInt) return std::nullopt;
  }
  return value;
}

std::optional<double> parseFloat(std::string_view text) {
  // from_chars takes no '+'; one is allowed in place of a '-'.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // Without this, "+-5" would be read as -5 once the plus is gone.
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars accepts "inf" and "nan", hence the isfinite test. It stops at the first character
  // it cannot use, so "0x10" ends after the 0 and fails the comparison with end.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return value;
}

std::string formatDecimal(double v, int minDecimals) {
  if (v == 0) v = 0;  // -0 becomes 0
  // The fixed form of the largest double has 309 digits.
  char buf[kDecimalBufferBytes];
  // Tiny values need more room than huge ones: 5e-324 takes 326 characters.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  std::string out(buf, end);
  const size_t point = out.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(out.size() - point - 1);
  // Zeros are only added, never digits cut: with two decimals, 6.5 becomes "6.50" and 5 becomes
  // "5.00".
  if (decimals < minDecimals) {
    if (point == std::string::npos) out += '.';
    out.append(static_cast<size_t>(minDecimals - decimals), '0');
  }
  return out;
}

}  // namespace korvo::gtp
