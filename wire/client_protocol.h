#pragma once
// The client's side of the five requests: the request texts it writes and
// the acceptance test and reading of each reply into a value. The reply is
// read by the kind of request that was sent, never by looking at the reply
// alone; reading changes nothing but the value it returns.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "go/komi.h"
#include "go/move.h"
#include "wire/board_text.h"

namespace korvo::wire {

enum class RequestKind : int { InitGame = 0, AskMove = 1, ValidateMove = 2, MarkGroup = 3, AskScore = 4 };

// Request text and receive buffer size; the last byte is always NUL.
constexpr size_t kMessageBufferSize = 4096;
using MessageBuffer = std::array<char, kMessageBufferSize>;

// The move to send, or the one just received: kind a go::MoveKind, player
// its colour's code (1 white, 2 black).
struct MoveFields {
  int x = 1;
  int y = 1;
  int kind = go::kStoneMove;
  int player = go::kBlackCode;
};

// The final score as the client shows it. The request asks for no komi, and
// the reply's reader adds the usual komi's whole points to whiteTotal (a
// game of another komi takes withKomi); the half point is left to
// blackLeadInHalfPoints.
struct ScoreReport {
  int komiHalfPoints = go::kKomiHalfPoints;  // the komi in whiteTotal
  int whiteTotal = 0;
  int blackTotal = 0;
  int whiteCaptures = 0;
  int blackCaptures = 0;
  int whiteTerritory = 0;
  int blackTerritory = 0;
  int dame = 0;
};

// Black's lead over White with the whole komi, in half points (negative
// when White leads; never 0 while the komi has a half point).
constexpr int blackLeadInHalfPoints(const ScoreReport& score) {
  return 2 * (score.blackTotal - score.whiteTotal) -
         (score.komiHalfPoints - 2 * go::komiWholePoints(score.komiHalfPoints));
}
// The score with White's komi changed to `halfPoints` (within the komi's
// range).
constexpr ScoreReport withKomi(ScoreReport score, int halfPoints) {
  score.whiteTotal += go::komiWholePoints(halfPoints) - go::komiWholePoints(score.komiHalfPoints);
  score.komiHalfPoints = halfPoints;
  return score;
}

// Each formatter writes the request text into `out` (bounded; the last byte
// of `out` is NUL) and returns its length without the NUL.
size_t formatInitGame(int blackLevel, int whiteLevel, int n, MessageBuffer& out);
size_t formatAskMove(const BoardText& previous, const BoardText& current, int player, MessageBuffer& out);
size_t formatValidateMove(const BoardText& previous, const BoardText& current, const MoveFields& move,
                          int moverCaptures, MessageBuffer& out);
size_t formatMarkGroup(const BoardText& current, int x, int y, MessageBuffer& out);
size_t formatAskScore(const BoardText& current, MessageBuffer& out);

// Replies as values, one alternative per reply kind. A reply that fails
// its test is RefusedReply, whatever was asked.
struct RefusedReply {
  // Its first bytes (at most kQuotedReplyBytes, cut with "…"), to say what
  // came instead.
  std::string received;
};
inline constexpr size_t kQuotedReplyBytes = 80;
// servidor_inicializa_ok: the game starts on the empty board.
struct GameStarted {};
// servidor_pede_jogada: the computer's move (its player is the one asked).
struct ChosenMove {
  int x = 1;
  int y = 1;
  int kind = go::kStoneMove;
};
// servidor_jogada_valida: the position after the move as the server wrote
// it, and the stones the move captured.
struct JudgedMove {
  ClientBoard board{};
  BoardText text{};
  std::vector<go::Point> captures;
};
// servidor_marca: the board with the group's marks toggled.
struct MarkedBoard {
  ClientBoard board{};
  BoardText text{};
};
// servidor_pontuacao: the final board and the score.
struct CountedGame {
  ClientBoard board{};
  BoardText text{};
  ScoreReport score;
};
using Reply = std::variant<RefusedReply, GameStarted, ChosenMove, JudgedMove, MarkedBoard, CountedGame>;

// The reply `received` (exactly the bytes held) to a request of `kind` on
// an n x n board.
Reply readReply(RequestKind kind, std::string_view received, int n);

}  // namespace korvo::wire
