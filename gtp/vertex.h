#pragma once
// Board points and colours as GTP writes them: a column letter from A to Z
// without I, a row number counted from the bottom, or the word pass; colours
// black, b, white, w. Both are read in any case.

#include <optional>
#include <string>
#include <string_view>

namespace korvo::gtp {

// The largest board the protocol can name (Z25).
constexpr int kMaxBoardSize = 25;
// The column letters, left to right.
constexpr std::string_view kColumnLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";

// A point or a pass. Column 1 is the leftmost, row 1 the bottom row.
struct Vertex {
  bool pass = false;
  int column = 0;
  int row = 0;
  static Vertex at(int column, int row) { return Vertex{false, column, row}; }
  static Vertex passing() { return Vertex{true, 0, 0}; }
  friend bool operator==(const Vertex&, const Vertex&) = default;
};

// The vertex named by text on a board of side boardSize (1 to 25); no
// result for a name off that board, a bad letter or number, or a size out
// of range.
std::optional<Vertex> parseVertex(std::string_view text, int boardSize);
// "D4" style, upper case; "pass" for a pass.
std::string formatVertex(const Vertex& v);
// As an engine writes it in its replies: "D4", and "PASS" for a pass (some
// front ends take only this case).
std::string formatReplyVertex(const Vertex& v);

enum class Color { kBlack, kWhite };
// black, b, white, w in any case; no result for anything else.
std::optional<Color> parseColor(std::string_view text);
// "black" or "white".
std::string_view colorName(Color c);
Color otherColor(Color c);

}  // namespace korvo::gtp
