/*
 * Converts between the raw text inside a property's brackets and the values the reader and writer
 * use, without keeping state between calls. The point, number and real decoders trim outer white
 * space and then must consume the whole value, giving none otherwise. Rectangles are built from
 * two decoded points, and the encoders turn values back into a form the matching decoders accept.
 */
#include "sgf/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace korvo::sgf {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isBreak(char c) { return c == '\n' || c == '\r'; }

// Length of the line break starting at raw[i] (LF, CR, CRLF or LFCR).
size_t breakLength(std::string_view raw, size_t i) {
  // Two different break characters count as one break, two equal ones as two: CR LF gives 2, LF LF
  // gives 1 at each LF. The caller has already checked that raw[i] is a break.
  if (i + 1 < raw.size() && isBreak(raw[i + 1]) && raw[i + 1] != raw[i]) return 2;
  return 1;
}

int letterValue(char c) {
  // Coordinates start at 1: 'a' is 1, 'z' 26, 'A' 27, 'Z' 52. The 0 for other bytes is no
  // coordinate.
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 27;
  return 0;
}

char valueLetter(int v) { return static_cast<char>(v <= 26 ? 'a' + v - 1 : 'A' + v - 27); }

}  // namespace

std::string_view trimSpace(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string decodeText(std::string_view raw, bool simple) {
  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    char c = raw[i];
    // A backslash that is the last byte has nothing to escape and stays in the text.
    if (c == '\\' && i + 1 < raw.size()) {
      ++i;
      c = raw[i];
      if (isBreak(c)) {  // soft line break: both vanish
        i += breakLength(raw, i);
        continue;
      }
    }
    if (isBreak(c)) {
      text += simple ? ' ' : '\n';
      i += breakLength(raw, i);
      continue;
    }
    text += isSpace(c) ? ' ' : c;
    ++i;
  }
  return text;
}

std::string encodeText(std::string_view text) {
  std::string raw;
  raw.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == ']') raw += '\\';
    raw += c;
  }
  return raw;
}

std::optional<Point> decodePoint(std::string_view raw, int size) {
  raw = trimSpace(raw);
  if (raw.size() != 2) return std::nullopt;
  const Point p{letterValue(raw[0]), letterValue(raw[1])};
  if (!go::onBoard(p, size)) return std::nullopt;
  return p;
}

std::string encodePoint(Point p) { return {valueLetter(p.x), valueLetter(p.y)}; }

std::optional<int> decodeNumber(std::string_view raw) {
  raw = trimSpace(raw);
  if (!raw.empty() && raw.front() == '+') raw.remove_prefix(1);
  int value = 0;
  // from_chars reads a minus but not a plus, hence the strip above. Stopping early ("19x") or
  // overflowing an int gives none.
  const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
  if (ec != std::errc() || end != raw.data() + raw.size() || raw.empty()) return std::nullopt;
  return value;
}

// Lets readSize tell a size too large for an int, such as 99999999999, from one that is no number:
// decodeNumber gives none for both.
bool hasNumberForm(std::string_view raw) {
  raw = trimSpace(raw);
  if (!raw.empty() && (raw.front() == '+' || raw.front() == '-')) raw.remove_prefix(1);
  return !raw.empty() && std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<double> decodeReal(std::string_view raw) {
  raw = trimSpace(raw);
  if (!raw.empty() && raw.front() == '+') raw.remove_prefix(1);
  double value = 0;
  const auto [end, ec] =
      std::from_chars(raw.data(), raw.data() + raw.size(), value, std::chars_format::fixed);
  // Fixed format stops at the "e" of "1e3", so the end check refuses it. The finite check is
  // needed because from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || end != raw.data() + raw.size() || raw.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string encodeReal(double value) {
  char buffer[1100];  // the longest fixed form of a double
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::optional<Rectangle> decodeRectangle(std::string_view raw, int size) {
  const std::string_view v = trimSpace(raw);
  const size_t colon = v.find(':');
  if (colon == std::string_view::npos) {
    const std::optional<Point> p = decodePoint(v, size);
    if (!p) return std::nullopt;
    return Rectangle{*p, *p};
  }
  const std::optional<Point> a = decodePoint(v.substr(0, colon), size);
  const std::optional<Point> b = decodePoint(v.substr(colon + 1), size);
  // Corners must run from top left to bottom right: "aa:cc" gives (1,1) to (3,3), "cc:aa" none.
  // The reader's PointSet shifts by 64 minus the width, which needs a width of at least 1.
  if (!a || !b || a->x > b->x || a->y > b->y) return std::nullopt;
  return Rectangle{*a, *b};
}

}  // namespace korvo::sgf
