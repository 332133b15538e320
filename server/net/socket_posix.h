#pragma once
// The few POSIX socket operations the server needs: its own host name and
// IPv4 address, a listening socket, readiness waits that a stop request
// interrupts, accept, and sending a whole buffer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvo {

// An owned descriptor, closed when dropped.
class Descritor {
 public:
  Descritor() = default;
  explicit Descritor(int fd) : m_fd(fd) {}
  ~Descritor() { fecha(); }
  Descritor(Descritor&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
  Descritor& operator=(Descritor&& o) noexcept;
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;

  int fd() const { return m_fd; }
  bool valido() const { return m_fd >= 0; }
  void fecha();

 private:
  int m_fd = -1;
};

// The machine's own host name.
std::optional<std::string> nome_do_host();

// An AF_INET stream socket with SO_REUSEADDR, non-blocking so that accept
// never waits for a connection that vanished after the readiness test.
Descritor cria_socket_escuta();
// Binds to a dotted IPv4 address and port.
bool associa(const Descritor& s, const std::string& endereco, uint16_t porta);
bool poe_a_escutar(const Descritor& s, int backlog);
// The port the socket is bound to (useful after binding port 0).
uint16_t porta_local(const Descritor& s);

enum class Prontidao { Pronto, Tempo, Paragem, Erro };
// Waits until fd is readable (or writable), the stop descriptor is readable
// or the timeout (-1: none) passes. A stop wins over readiness. A signal
// that interrupts the wait reports Tempo, so callers simply look again.
Prontidao espera_leitura(int fd, int fd_paragem, int timeout_ms);
Prontidao espera_escrita(int fd, int fd_paragem, int timeout_ms);

struct Ligacao {
  Descritor socket;
  std::string endereco;  // the peer's dotted IPv4 address
  bool propria = false;  // the peer's address belongs to this machine
};
// Accepts one pending connection; no result when none is pending any more.
std::optional<Ligacao> aceita(const Descritor& escuta);

// True for 127.0.0.0/8 and the IPv4 addresses of this machine's interfaces.
bool endereco_proprio(uint32_t endereco_rede);

// Ends a connection without a reset: sends the end of the stream, reads
// and drops what the peer still sends until it closes its side, a stop or
// kEsperaFimMs pass, then closes. Closing with unread bytes (the NUL after
// a final request) would answer the peer with a reset instead of the end.
inline constexpr int kEsperaFimMs = 200;
void encerra(Descritor& s, int fd_paragem);

// Sends every byte; a peer that went away never raises SIGPIPE. False when
// the connection failed or a stop was requested while the peer was not
// reading.
bool envia_tudo(int fd, std::string_view dados, int fd_paragem);

}  // namespace korvo
