// Feeds arbitrary reply bytes to the client's reply reader, for every
// request kind and both board sizes, the way the network thread does.
// A reply is refused or read as the alternative of its kind, and a capture
// list names only points of the board.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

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

  const Reply reply = readReply(kind, received, n);
  if (reply.index() != 0 && reply.index() != static_cast<size_t>(kind) + 1) std::abort();
  if (const auto* judged = std::get_if<JudgedMove>(&reply)) {
    for (const korvo::go::Point& p : judged->captures)
      if (p.x < 1 || p.y < 1 || p.x > n || p.y > n) std::abort();
  }
  return 0;
}
