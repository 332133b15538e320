#pragma once
// The client's board and its wire forms. The client keeps every board in a
// fixed 19 x 19 byte array (row Y-1, column X-1) whatever the game's size N;
// only the first N rows and columns are used. BoardText and CaptureList are
// read by fixed layout, as the server writes them without layout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "go/colour.h"
#include "go/point.h"

namespace korvo::wire {

constexpr int kMaxBoardSize = 19;

using ClientBoard = std::array<uint8_t, kMaxBoardSize * kMaxBoardSize>;

// Cell codes of a ClientBoard as the server writes them: the game's point
// codes.
enum CellCode : uint8_t {
  kEmptyCell = go::kEmptyCode,
  kWhiteCell = go::kWhiteCode,
  kBlackCell = go::kBlackCode,
  kDeadWhiteCell = go::kDeadWhiteCode,  // white marked dead, or white territory
  kDeadBlackCell = go::kDeadBlackCode,  // black marked dead, or black territory
  kDameCell = go::kNeutralCode,
};

// Characters of the BoardText of an N x N board, without the NUL.
constexpr size_t boardTextLength(int n) { return static_cast<size_t>(2 * n * (n + 1) + 1); }

// A BoardText held with its NUL; large enough for the largest board.
using BoardText = std::array<char, boardTextLength(kMaxBoardSize) + 1>;

// The byte of point (x, y); the point must lie within 1..19.
inline uint8_t& cellAt(ClientBoard& board, int x, int y) {
  return board[static_cast<size_t>(y - 1) * kMaxBoardSize + static_cast<size_t>(x - 1)];
}
inline uint8_t cellAt(const ClientBoard& board, int x, int y) {
  return board[static_cast<size_t>(y - 1) * kMaxBoardSize + static_cast<size_t>(x - 1)];
}

// Writes the first n x n cells of `board` as a NUL-terminated BoardText.
void writeBoardText(const ClientBoard& board, int n, BoardText& out);

// The BoardText of the empty n x n board.
void writeEmptyBoardText(int n, BoardText& out);

// Reads a BoardText that starts at text[0] (its opening "[") into the first
// n x n cells of `board`. Validates nothing: every cell is the character
// minus '0'. The caller guarantees boardTextLength(n) characters.
void readBoardText(std::string_view text, int n, ClientBoard& board);

// Reads the CaptureList starting at text[0] (its opening "[") and returns
// the points read. Stops, keeping what was read, at the end of the text or a
// NUL, at any character where "," or "]" is expected, at a number of more
// than two digits, or at a coordinate 0 or greater than n.
std::vector<go::Point> readCaptureList(std::string_view text, int n);

}  // namespace korvo::wire
