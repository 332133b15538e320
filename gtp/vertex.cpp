/*
 * Converts between GTP text and the board's points and colours. Parsing gives no result at the
 * first thing that does not fit, so a caller gets a complete value or nothing. A point goes
 * through a letter lookup for its column and rowNumber for its row, then both are held against the
 * board's side. No state is kept, so the functions may be called in any order.
 */
#include "gtp/vertex.h"

#include <cctype>

namespace korvo::gtp {
namespace {

// The cast comes first because std::toupper is undefined for a negative char, which bytes above
// 127 can be.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// Decimal digits without a leading zero, at most two of them.
std::optional<int> rowNumber(std::string_view digits) {
  constexpr size_t kMaxDigits = 2;
  // Two digits at most keep the value under 100, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > kMaxDigits || digits[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<Vertex> parseVertex(std::string_view text, int boardSize) {
  if (boardSize < 1 || boardSize > kMaxBoardSize) return std::nullopt;
  // Tested before the column lookup, since P is itself a column letter.
  if (equalsIgnoringCase(text, "pass")) return Vertex::passing();
  if (text.size() < 2) return std::nullopt;
  const size_t letter = go::kColumnLetters.find(upper(text[0]));
  if (letter == std::string_view::npos) return std::nullopt;
  // The index counts from 0 and columns from 1: D is found at 3 and gives column 4.
  const int column = static_cast<int>(letter) + 1;
  const auto row = rowNumber(text.substr(1));
  if (!row || column > boardSize || *row > boardSize) return std::nullopt;
  return Vertex::at(column, *row);
}

std::string formatVertex(const Vertex& v) {
  if (v.pass) return "pass";
  // Guards the index into the letters; the row is written unchecked.
  if (v.column < 1 || v.column > kMaxBoardSize) return "?";
  return std::string(1, go::kColumnLetters[static_cast<size_t>(v.column - 1)]) + std::to_string(v.row);
}

std::string formatReplyVertex(const Vertex& v) { return v.pass ? "PASS" : formatVertex(v); }

std::optional<go::Colour> parseColor(std::string_view text) {
  if (equalsIgnoringCase(text, "b") || equalsIgnoringCase(text, "black")) return go::Colour::Black;
  if (equalsIgnoringCase(text, "w") || equalsIgnoringCase(text, "white")) return go::Colour::White;
  return std::nullopt;
}

std::string_view colorName(go::Colour c) { return c == go::Colour::Black ? "black" : "white"; }

}  // namespace korvo::gtp
