/*
 * Formats the five kinds of request as text lines and turns the answers into typed replies. The
 * format functions share formatInto, which fills the caller's buffer; readReply picks a reader by
 * request kind, and that reader checks the prefix, and the length where a board follows, before it
 * reads any cells. Nothing is remembered between calls, so the caller must pass the kind and board
 * size of the request being answered. An answer that does not fit becomes a RefusedReply quoting
 * the received text.
 */
#include "wire/client_protocol.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "wire/utf8.h"

namespace korvo::wire {

namespace {

constexpr std::string_view kInitOk = "servidor_inicializa_ok.\n";
constexpr std::string_view kAskMovePrefix = "servidor_pede_jogada(";
constexpr std::string_view kValidatePrefix = "servidor_jogada_valida(";
constexpr std::string_view kMarkPrefix = "servidor_marca(";
constexpr std::string_view kScorePrefix = "servidor_pontuacao(";
// Bytes a reply holds besides its BoardText, at the least.
constexpr size_t kValidateExtra = 29;
// The 15 characters of the prefix plus the closing ").\n".
constexpr size_t kMarkExtra = 18;
// The 19 characters of the prefix, seven fields of at least a comma and one digit (14), and the
// closing ").\n" (3).
constexpr size_t kScoreExtra = 36;
constexpr int kScoreFields = 7;

// snprintf into the buffer, clamped so that the last byte stays NUL.
template <typename... Args>
size_t formatInto(MessageBuffer& out, const char* format, Args... args) {
  const int written = std::snprintf(out.data(), out.size(), format, args...);
  out.back() = '\0';
  if (written < 0) {
    out[0] = '\0';
    return 0;
  }
  // snprintf returns the length the whole text would have had, so a result equal to the buffer
  // size already means the text was cut; the count returned is then what the buffer holds before
  // its NUL.
  return static_cast<size_t>(written) < out.size() ? static_cast<size_t>(written) : out.size() - 1;
}

// Where leadingInteger stops counting: far beyond int either way.
constexpr long long kBeyondInt = 1LL << 40;

// The leading decimal integer of `text`, or 0 when it starts with no digit.
// Digits beyond the range of int give +-kBeyondInt, so callers can tell.
long long leadingInteger(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  // Takes a single sign; a sign with no digits after it still gives 0.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at++] - '0');
    // The cap keeps the next step, at most ten times 2^40 plus 9, well inside long long, however
    // many digits follow.
    if (value > kBeyondInt) value = kBeyondInt;  // saturate rather than overflow
  }
  return negative ? -value : value;
}

bool fitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

// Reads the number from `at` up to the next `separator`, and steps past it.
bool readField(std::string_view text, size_t& at, char separator, long long& value) {
  if (at > text.size()) return false;
  const size_t end = text.find(separator, at);
  if (end == std::string_view::npos) return false;
  // An empty field reads as 0, and characters after the digits are ignored, so "12x," gives 12.
  // When no separator is found, neither `at` nor `value` is changed.
  value = leadingInteger(text.substr(at, end - at));
  at = end + 1;
  return true;
}

// A move coordinate or kind too large for an int is held at the limit.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Copies the BoardText at the start of `text` verbatim, with its NUL.
void copyBoardText(std::string_view text, int n, BoardText& out) {
  // The caller must already have checked that `text` is this long: 181 characters for a 9 x 9
  // board, 761 for 19 x 19, where the NUL takes the last place in `out`.
  const size_t length = boardTextLength(n);
  std::memcpy(out.data(), text.data(), length);
  out[length] = '\0';
}

Reply readInitGame(std::string_view received) {
  // Must match exactly, final newline included.
  if (received != kInitOk) return RefusedReply{};
  return GameStarted{};
}

Reply readAskMove(std::string_view received) {
  if (!startsWith(received, kAskMovePrefix)) return RefusedReply{};
  size_t at = kAskMovePrefix.size();
  long long x = 0, y = 0, k = 0;
  // `at` moves from field to field, so "servidor_pede_jogada(4,16,1)" gives x = 4, y = 16, k = 1.
  // Text after the ")" is not looked at.
  if (!readField(received, at, ',', x) || !readField(received, at, ',', y) ||
      !readField(received, at, ')', k))
    return RefusedReply{};
  return ChosenMove{clampToInt(x), clampToInt(y), clampToInt(k)};
}

Reply readValidateMove(std::string_view received, int n) {
  const size_t length = boardTextLength(n);
  // This check is what gives readBoardText and copyBoardText the characters they count on; a 19 x
  // 19 reply needs at least 761 + 29 = 790.
  if (!startsWith(received, kValidatePrefix) || received.size() < length + kValidateExtra)
    return RefusedReply{};
  const std::string_view board = received.substr(kValidatePrefix.size());
  JudgedMove judged;
  readBoardText(board, n, judged.board);
  copyBoardText(board, n, judged.text);
  // Skips the board and the comma after it, so the list starts at its own "[".
  judged.captures = readCaptureList(board.substr(length + 1), n);
  return judged;
}

Reply readMarkGroup(std::string_view received, int n) {
  if (!startsWith(received, kMarkPrefix) || received.size() < boardTextLength(n) + kMarkExtra)
    return RefusedReply{};
  const std::string_view board = received.substr(kMarkPrefix.size());
  MarkedBoard marked;
  readBoardText(board, n, marked.board);
  copyBoardText(board, n, marked.text);
  return marked;
}

Reply readAskScore(std::string_view received, int n) {
  const size_t length = boardTextLength(n);
  if (!startsWith(received, kScorePrefix) || received.size() < length + kScoreExtra) return RefusedReply{};
  // Index of the comma after the board, 19 + 761 = 780 for 19 x 19. The length check above keeps
  // it inside the text.
  size_t at = kScorePrefix.size() + length;
  if (received[at] != ',') return RefusedReply{};
  ++at;
  long long fields[kScoreFields] = {};
  for (int i = 0; i < kScoreFields; ++i) {
    if (!readField(received, at, i + 1 < kScoreFields ? ',' : ')', fields[i])) return RefusedReply{};
    // Scores out of range are refused, not clamped as move fields are, because a clamped score
    // would pass for a real result.
    if (!fitsInt(fields[i])) return RefusedReply{};
  }
  // White's total must still fit once any komi is added.
  constexpr long long kMostKomi = go::kMostKomiHalfPoints / 2;
  if (!fitsInt(fields[0] + kMostKomi) || !fitsInt(fields[0] - kMostKomi)) return RefusedReply{};
  const std::string_view board = received.substr(kScorePrefix.size());
  CountedGame counted;
  readBoardText(board, n, counted.board);
  copyBoardText(board, n, counted.text);
  // The whole points of komi are added to White's total here; Black's total is taken as received.
  counted.score.whiteTotal = static_cast<int>(fields[0] + go::kKomiWholePoints);
  counted.score.blackTotal = static_cast<int>(fields[1]);
  counted.score.whiteCaptures = static_cast<int>(fields[2]);
  counted.score.blackCaptures = static_cast<int>(fields[3]);
  counted.score.whiteTerritory = static_cast<int>(fields[4]);
  counted.score.blackTerritory = static_cast<int>(fields[5]);
  counted.score.dame = static_cast<int>(fields[6]);
  return counted;
}

}  // namespace

size_t formatInitGame(int blackLevel, int whiteLevel, int n, MessageBuffer& out) {
  return formatInto(out, "servidor_inicializa(%d,%d,%d).\n", blackLevel, whiteLevel, n);
}

// Both boards are printed with %s, so each must hold its terminating NUL, as writeBoardText and
// copyBoardText leave it.
size_t formatAskMove(const BoardText& previous, const BoardText& current, int player, MessageBuffer& out) {
  return formatInto(out, "servidor_pede_jogada(%s,%s,%d).\n", previous.data(), current.data(), player);
}

size_t formatValidateMove(const BoardText& previous, const BoardText& current, const MoveFields& move,
                          int moverCaptures, MessageBuffer& out) {
  return formatInto(out, "servidor_jogada_valida(%s,%s,%d,%d,%d,%d,%d).\n", previous.data(), current.data(),
                    move.player, move.x, move.y, move.kind, moverCaptures);
}

size_t formatMarkGroup(const BoardText& current, int x, int y, MessageBuffer& out) {
  return formatInto(out, "servidor_marca(%s,%d,%d).\n", current.data(), x, y);
}

size_t formatAskScore(const BoardText& current, MessageBuffer& out) {
  return formatInto(out, "servidor_pontuacao(%s,%d).\n", current.data(), 0);
}

namespace {

Reply readReplyOf(RequestKind kind, std::string_view received, int n) {
  switch (kind) {
    case RequestKind::InitGame: return readInitGame(received);
    case RequestKind::AskMove: return readAskMove(received);
    case RequestKind::ValidateMove: return readValidateMove(received, n);
    case RequestKind::MarkGroup: return readMarkGroup(received, n);
    case RequestKind::AskScore: return readAskScore(received, n);
  }
  // Reached when `kind` holds a value outside the listed enumerators.
  return RefusedReply{};
}

}  // namespace

Reply readReply(RequestKind kind, std::string_view received, int n) {
  Reply reply = readReplyOf(kind, received, n);
  if (auto* refused = std::get_if<RefusedReply>(&reply)) {
    // Trims line ends and NULs from the local view before quoting; the caller's text is unchanged,
    // and a reply made of nothing else gives an empty quote.
    while (!received.empty() &&
           (received.back() == '\n' || received.back() == '\r' || received.back() == '\0'))
      received.remove_suffix(1);
    refused->received = cutUtf8(received, kQuotedReplyBytes);
  }
  return reply;
}

}  // namespace korvo::wire
