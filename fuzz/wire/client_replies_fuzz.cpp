// Feeds arbitrary reply bytes to the client's reply parsers, for every
// request kind and both board sizes, the way the network thread does.
// A refused reply must leave everything as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "wire/client_protocol.h"

using namespace korvo::wire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the request kind and the board size.
  const auto kind = static_cast<RequestKind>(data[0] % 5);
  const int n = (data[0] & 0x80) ? 9 : 19;
  // The network thread holds at most 4095 bytes, NUL-terminated.
  std::string_view received(reinterpret_cast<const char*>(data + 1), size - 1);
  if (received.size() > kMessageBufferSize - 1) received = received.substr(0, kMessageBufferSize - 1);

  BoardText previous{}, current{};
  writeEmptyBoardText(n, previous);
  writeEmptyBoardText(n, current);
  ClientBoard live{};
  MoveFields move;
  move.x = (data[0] >> 3) % 21;  // includes 0 and points past the board
  move.y = (data[0] >> 1) % 21;
  ScoreReport score;
  bool lastOk = false;
  const BoardText previousBefore = previous, currentBefore = current;
  const MoveFields moveBefore = move;
  bool historyReset = false;
  ReplyTarget target{n,    previous, current, live,
                     move, score,    lastOk,  [&historyReset] { historyReset = true; }};
  if (!parseReply(kind, received, target)) {
    const ScoreReport noScore;
    const bool unchanged = previous == previousBefore && current == currentBefore && live == ClientBoard{} &&
                           std::memcmp(&move, &moveBefore, sizeof move) == 0 &&
                           std::memcmp(&score, &noScore, sizeof score) == 0 && !lastOk && !historyReset;
    if (!unchanged) std::abort();
  }
  return 0;
}
