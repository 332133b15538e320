#pragma once
// A point of the board as Korvo counts it everywhere (boards, requests,
// the client, game files): x the column from the left, y the row from the
// top, both from 1. GTP and the coordinates players read count rows from
// the bottom; gtpRow and rowFromGtp are the one turn between the two.

#include <string_view>

namespace korvo::go {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

constexpr bool onBoard(Point p, int size) { return p.x >= 1 && p.y >= 1 && p.x <= size && p.y <= size; }

// The row counted from the bottom of the point at row y from the top of a
// board of side size, and the other way.
constexpr int gtpRow(int y, int size) { return size + 1 - y; }
constexpr int rowFromGtp(int row, int size) { return size + 1 - row; }

// The column letters of board coordinates, left to right: A to Z without I.
inline constexpr std::string_view kColumnLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
// The largest board those letters name.
inline constexpr int kMaxLetteredSize = static_cast<int>(kColumnLetters.size());

}  // namespace korvo::go
