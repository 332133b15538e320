#pragma once
// Board points and colours as GTP writes them: a column letter from A to Z
// without I, a row number counted from the bottom, or the word pass; colours
// black, b, white, w. Both are read in any case.

#include <optional>
#include <string>
#include <string_view>

#include "go/colour.h"
#include "go/point.h"

namespace korvo::gtp {

// The largest board the protocol can name (Z25).
constexpr int kMaxBoardSize = go::kMaxLetteredSize;

// A point or a pass. Column 1 is the leftmost, row 1 the bottom row.
struct Vertex {
  bool pass = false;
  int column = 0;
  int row = 0;
  static constexpr Vertex at(int column, int row) { return Vertex{false, column, row}; }
  static constexpr Vertex passing() { return Vertex{true, 0, 0}; }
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

// The vertex of point p of a board of side boardSize, and the point of a
// vertex that is not a pass: the protocol's rows, counted from the bottom,
// turned into Korvo's, counted from the top, and back.
constexpr Vertex vertexAt(go::Point p, int boardSize) { return Vertex::at(p.x, go::gtpRow(p.y, boardSize)); }
constexpr go::Point pointAt(const Vertex& v, int boardSize) {
  return go::Point{v.column, go::rowFromGtp(v.row, boardSize)};
}

// black, b, white, w in any case; no result for anything else.
std::optional<go::Colour> parseColor(std::string_view text);
// "black" or "white".
std::string_view colorName(go::Colour c);

}  // namespace korvo::gtp
