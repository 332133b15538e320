/*
 * Wraps the socket calls so that waiting happens in one place, `espera`, where a stop request can
 * interrupt it. Sends and receives use MSG_DONTWAIT and go back to that wait when the socket has
 * no room or no data. Descriptors travel inside `Descritor`, so early returns close them, and
 * failures come back as an invalid, empty or false result for the caller to report.
 */
#include "server/net/socket_posix.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <chrono>
#include <climits>

namespace korvo {
namespace {

Prontidao espera(int fd, short eventos, int fd_paragem, int timeout_ms) {
  pollfd fds[2] = {{fd, eventos, 0}, {fd_paragem, POLLIN, 0}};
  // A negative `fd_paragem` means there is no stop descriptor, and only the first entry is polled.
  const nfds_t n = fd_paragem >= 0 ? 2 : 1;
  int r = poll(fds, n, timeout_ms);
  if (r < 0) return errno == EINTR ? Prontidao::Tempo : Prontidao::Erro;
  if (n == 2 && (fds[1].revents & POLLIN)) return Prontidao::Paragem;
  if (r == 0) return Prontidao::Tempo;
  // Errors and hang-ups count as ready: the next call reports them.
  return Prontidao::Pronto;
}

std::string texto_ipv4(in_addr a) {
  char buf[INET_ADDRSTRLEN] = {};
  if (!inet_ntop(AF_INET, &a, buf, sizeof buf)) return "?";
  return buf;
}

}  // namespace

Descritor& Descritor::operator=(Descritor&& o) noexcept {
  if (this != &o) {
    // The old descriptor is closed first, then the source is emptied so that only one object
    // closes the new one.
    fecha();
    m_fd = o.m_fd;
    o.m_fd = -1;
  }
  return *this;
}

void Descritor::fecha() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

void encerra(Descritor& s, int fd_paragem) {
  if (!s.valido()) return;
  shutdown(s.fd(), SHUT_WR);
  using Relogio = std::chrono::steady_clock;
  // The deadline is fixed once, so a peer that keeps sending cannot extend it: after 150 of the
  // 200 ms, the next wait gets at most 50.
  const Relogio::time_point limite = Relogio::now() + std::chrono::milliseconds(kEsperaFimMs);
  char descarte[4096];
  for (;;) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count();
    if (resta <= 0) break;
    const Prontidao p = espera_leitura(s.fd(), fd_paragem, static_cast<int>(resta));
    if (p == Prontidao::Paragem || p == Prontidao::Erro) break;
    if (p == Prontidao::Tempo) continue;
    const ssize_t n = recv(s.fd(), descarte, sizeof descarte, MSG_DONTWAIT);
    // Zero means the peer closed its side. A spurious wake-up or a signal only goes round again.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
  }
  s.fecha();
}

std::optional<std::string> nome_do_host() {
  char buf[HOST_NAME_MAX + 1] = {};
  // One byte less than the buffer is offered, so a name that fills it still ends in a NUL.
  if (gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return std::nullopt;
  return std::string(buf);
}

Descritor cria_socket_escuta() {
  Descritor s(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!s.valido()) return s;
  int sim = 1;
  // A failed option closes the socket, so callers need only test `valido()`.
  if (setsockopt(s.fd(), SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim) != 0) s.fecha();
  return s;
}

bool associa(const Descritor& s, const std::string& endereco, uint16_t porta) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(porta);
  if (inet_pton(AF_INET, endereco.c_str(), &a.sin_addr) != 1) return false;
  return bind(s.fd(), reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}

bool poe_a_escutar(const Descritor& s, int backlog) { return listen(s.fd(), backlog) == 0; }

uint16_t porta_local(const Descritor& s) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  if (getsockname(s.fd(), reinterpret_cast<sockaddr*>(&a), &n) != 0) return 0;
  return ntohs(a.sin_port);
}

Prontidao espera_leitura(int fd, int fd_paragem, int timeout_ms) {
  return espera(fd, POLLIN, fd_paragem, timeout_ms);
}

Prontidao espera_escrita(int fd, int fd_paragem, int timeout_ms) {
  return espera(fd, POLLOUT, fd_paragem, timeout_ms);
}

std::optional<Ligacao> aceita(const Descritor& escuta) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  // The accepted socket is not made non-blocking itself, which is why the later calls on it pass
  // MSG_DONTWAIT.
  int fd = accept4(escuta.fd(), reinterpret_cast<sockaddr*>(&a), &n, SOCK_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Ligacao l{Descritor(fd), "?", false};
  if (a.sin_family == AF_INET) {
    l.endereco = texto_ipv4(a.sin_addr);
    l.propria = endereco_proprio(a.sin_addr.s_addr);
  }
  return l;
}

bool endereco_proprio(uint32_t endereco_rede) {
  if ((ntohl(endereco_rede) >> 24) == 127) return true;
  ifaddrs* lista = nullptr;
  // Without the interface list the address counts as foreign.
  if (getifaddrs(&lista) != 0) return false;
  bool achou = false;
  for (ifaddrs* i = lista; i && !achou; i = i->ifa_next)
    if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET)
      achou = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr == endereco_rede;
  freeifaddrs(lista);
  return achou;
}

bool envia_tudo(int fd, std::string_view dados, int fd_paragem) {
  while (!dados.empty()) {
    ssize_t n = send(fd, dados.data(), dados.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      // A send may take only part: if 10 of 30 bytes went out, the loop goes on with the remaining
      // 20.
      dados.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The peer is slow to read: wait for room, unless asked to stop.
      Prontidao p = espera_escrita(fd, fd_paragem, -1);
      if (p == Prontidao::Paragem || p == Prontidao::Erro) return false;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace korvo
