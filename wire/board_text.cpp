#include "wire/board_text.h"

#include <cassert>

namespace korvo::wire {

void writeBoardText(const ClientBoard& board, int n, BoardText& out) {
  assert(n >= 1 && n <= kMaxBoardSize);
  size_t at = 0;
  out[at++] = '[';
  for (int row = 0; row < n; ++row) {
    out[at++] = '[';
    for (int col = 0; col < n; ++col) {
      out[at++] = static_cast<char>('0' + board[static_cast<size_t>(row) * kMaxBoardSize + col]);
      if (col + 1 < n) out[at++] = ',';
    }
    out[at++] = ']';
    if (row + 1 < n) out[at++] = ',';
  }
  out[at++] = ']';
  out[at] = '\0';
}

void writeEmptyBoardText(int n, BoardText& out) {
  const ClientBoard empty{};
  writeBoardText(empty, n, out);
}

void readBoardText(std::string_view text, int n, ClientBoard& board) {
  assert(n >= 1 && n <= kMaxBoardSize);
  assert(text.size() >= boardTextLength(n));
  size_t at = 0;
  for (int row = 0; row < n; ++row) {
    at += 2;  // "[[" before the first row, ",[" before the others
    for (int col = 0; col < n; ++col) {
      board[static_cast<size_t>(row) * kMaxBoardSize + col] = static_cast<uint8_t>(text[at] - '0');
      at += 2;  // the cell and the separator after it
    }
  }
}

namespace {

// Reads one or two digits ended by `end` at text[at]; on success `at` is past
// the terminator.
bool readCoordinate(std::string_view text, size_t& at, char end, int& value) {
  auto isDigit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  if (!isDigit(at)) return false;
  value = text[at++] - '0';
  if (isDigit(at)) value = value * 10 + (text[at++] - '0');
  if (at >= text.size() || text[at] != end) return false;
  ++at;
  return true;
}

}  // namespace

std::vector<go::Point> readCaptureList(std::string_view text, int n) {
  std::vector<go::Point> points;
  size_t at = 1;  // past the opening "["
  while (at < text.size() && text[at] == '[') {
    ++at;
    go::Point p;
    if (!readCoordinate(text, at, ',', p.x) || !readCoordinate(text, at, ']', p.y)) break;
    if (!go::onBoard(p, n)) break;
    points.push_back(p);
    ++at;  // the "," before the next pair, or the list's closing "]"
  }
  return points;
}

}  // namespace korvo::wire
