#pragma once
// Property values: text with its escapes, points as two letters, numbers
// and reals. Decoders take the value as written between the brackets and
// give no value when it does not have the form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sgf/game_record.h"

namespace korvo::sgf {

// The largest board the point letters reach (a-z, then A-Z).
inline constexpr int kMaxSize = 52;
// Boards up to this size read "tt" as a pass.
inline constexpr int kMaxSizeWithTtPass = 19;

// Without the white space at both ends.
std::string_view trimSpace(std::string_view s);

// Escapes removed, soft line breaks dropped. Text keeps its line breaks (as
// "\n"); simple text turns them into spaces; other white space is a space.
std::string decodeText(std::string_view raw, bool simple);
// Escapes "\" and "]".
std::string encodeText(std::string_view text);

// A point on a board of `size`; none when off the board or malformed.
std::optional<Point> decodePoint(std::string_view raw, int size);
std::string encodePoint(Point p);

std::optional<int> decodeNumber(std::string_view raw);
// Digits with an optional sign: a number, though maybe too large for one.
bool hasNumberForm(std::string_view raw);
std::optional<double> decodeReal(std::string_view raw);
// Shortest text that reads back as the same real ("6.5", "0", "-2").
std::string encodeReal(double value);

// The corners of a value of a point list: "ul:lr", or one point as both.
// None when the value is not a point or rectangle on the board.
struct Rectangle {
  Point from;
  Point to;
};
std::optional<Rectangle> decodeRectangle(std::string_view raw, int size);

}  // namespace korvo::sgf
