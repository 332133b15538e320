/*
 * Reads standard input with POSIX read, turning failures into text.
 */
#include "server/gtp/platform_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvo::gtp_motor {

Pedaco le_entrada(char* buf, size_t n) {
  for (;;) {
    const ssize_t lidos = ::read(STDIN_FILENO, buf, n);
    if (lidos >= 0) return Pedaco{static_cast<size_t>(lidos), {}};
    // A signal interrupted the wait, so read again.
    if (errno != EINTR) return Pedaco{0, std::strerror(errno)};
  }
}

}  // namespace korvo::gtp_motor
