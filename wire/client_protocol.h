#pragma once
// The client's side of the five requests: the request texts it writes and
// the acceptance test and parsing of each reply. The reply is parsed by the
// kind of request that was sent, never by looking at the reply alone. The
// parsers run on the network thread under the link's mutex and change only
// what the ReplyTarget they are given points at.

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "wire/board_text.h"

namespace korvo::wire {

enum class RequestKind : int { InitGame = 0, AskMove = 1, ValidateMove = 2, MarkGroup = 3, AskScore = 4 };

// Request text and receive buffer size; the last byte is always NUL.
constexpr size_t kMessageBufferSize = 4096;
using MessageBuffer = std::array<char, kMessageBufferSize>;

// Komi the client adds to white's total itself (the request always sends 0).
constexpr int kClientKomi = 6;

// Move kinds as requests and replies carry them.
enum MoveKind : int { kStoneMove = 1, kPassMove = 2 };

// The move to send, or the one just received. Player: 1 white, 2 black.
struct MoveFields {
  int x = 1;
  int y = 1;
  int kind = kStoneMove;
  int player = 2;
};

// The final score as the client shows it; whiteTotal includes kClientKomi.
struct ScoreReport {
  int whiteTotal = 0;
  int blackTotal = 0;
  int whiteCaptures = 0;
  int blackCaptures = 0;
  int whiteTerritory = 0;
  int blackTerritory = 0;
  int dame = 0;
};

// Each formatter writes the request text into `out` (bounded; the last byte
// of `out` is NUL) and returns its length without the NUL.
size_t formatInitGame(int blackLevel, int whiteLevel, int n, MessageBuffer& out);
size_t formatAskMove(const BoardText& previous, const BoardText& current, int player, MessageBuffer& out);
size_t formatValidateMove(const BoardText& previous, const BoardText& current, const MoveFields& move,
                          int moverCaptures, MessageBuffer& out);
size_t formatMarkGroup(const BoardText& current, int x, int y, MessageBuffer& out);
size_t formatAskScore(const BoardText& current, MessageBuffer& out);

// What a reply may change, as references into the client's own data.
struct ReplyTarget {
  int boardSize;
  BoardText& previous;
  BoardText& current;
  ClientBoard& liveBoard;
  MoveFields& move;
  ScoreReport& score;
  bool& lastValidationOk;
  // Called by the InitGame parser after both BoardTexts are emptied.
  std::function<void()> resetHistory;
};

// Applies the reply `received` (exactly the bytes held) to a request of
// `kind`. Returns false, changing nothing, when the reply fails its test.
bool parseReply(RequestKind kind, std::string_view received, ReplyTarget& target);

}  // namespace korvo::wire
