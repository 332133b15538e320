#include "server/net/socket_source.h"

#include <sys/socket.h>

#include <cerrno>

#include "server/net/socket_posix.h"

namespace korvo {

int FonteSocket::next() {
  uint8_t b = 0;
  return read(&b, 1) == 1 ? b : -1;
}

size_t FonteSocket::read(uint8_t* out, size_t size) {
  if (size == 0) return 0;
  while (!m_fim) {
    Prontidao p = espera_leitura(m_fd, m_paragem, -1);
    if (p == Prontidao::Paragem || p == Prontidao::Erro) break;
    if (p == Prontidao::Tempo) continue;  // a signal interrupted the wait
    ssize_t n = recv(m_fd, out, size, MSG_DONTWAIT);
    if (n > 0) {
      m_recebidos += static_cast<uint64_t>(n);
      return static_cast<size_t>(n);
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    break;  // closed by the peer, or a connection error
  }
  // The end of the input, for good.
  m_fim = true;
  return 0;
}

}  // namespace korvo
