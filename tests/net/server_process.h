#pragma once
// The real korvo_server as a child process, and a client that speaks to it
// with the client's framing (request text, ".\n", then a NUL byte). Every
// wait is bounded; the child is killed and reaped when the harness goes.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/net/child_process.h"
#include "wire/platform_host.h"

namespace korvo::teste {

constexpr int kEsperaMs = 10000;
constexpr uint16_t kPortaServidor = wire::kServerPort;
constexpr const char* kEscuta = "Servidor à escuta em 127.0.0.1 (127.0.0.1:60001)";

class ServidorReal {
 public:
  // Starts $KORVO_BIN/korvo_server with KORVO_HOST=127.0.0.1 (plus `env`).
  explicit ServidorReal(const std::map<std::string, std::string>& env = {});
  // With `sem_consola` the console pipe is closed at once: nobody reads it.
  ServidorReal(const std::map<std::string, std::string>& env, bool sem_consola);

  bool arrancou() const { return m_filho.started(); }
  // The next console line (without its "\n"); none on timeout or end.
  std::optional<std::string> linha(int ms = kEsperaMs);
  // Reads lines up to and including `texto`; false when it never comes.
  bool espera(std::string_view texto, int ms = kEsperaMs);
  // Every line read so far by `linha` and `espera`.
  const std::vector<std::string>& lidas() const { return m_lidas; }
  void sinal(int s) { m_filho.signal(s); }
  // The exit status once the process ended; none on timeout.
  std::optional<int> saida(int ms = kEsperaMs) { return m_filho.waitForExit(test::Duration(ms)); }
  pid_t pid() const { return m_filho.pid(); }

 private:
  test::ChildProcess m_filho;
  std::vector<std::string> m_lidas;
};

class Cliente {
 public:
  Cliente() = default;
  ~Cliente();
  Cliente(const Cliente&) = delete;
  Cliente& operator=(const Cliente&) = delete;

  // Connects to 127.0.0.1:port, retrying for a bounded time.
  bool liga(uint16_t porta = kPortaServidor, int ms = kEsperaMs);
  // The request text with its framing.
  bool envia(std::string_view pedido);
  bool envia_bytes(std::string_view bytes);
  // One reply up to and including its "\n"; none on timeout or close.
  std::optional<std::string> resposta(int ms = kEsperaMs);
  // envia + resposta; "" when no reply came.
  std::string pede(std::string_view pedido);
  // Every reply until the server closes the connection.
  std::vector<std::string> respostas_ate_fechar(int ms = kEsperaMs);
  // No more requests: the server sees the end of the input.
  void fecha_escrita();
  // Closes at once, with a reset when `reset` is set.
  void fecha(bool reset = false);
  int fd() const { return m_fd; }

 private:
  int m_fd = -1;
  std::string m_buffer;
  bool m_fechada = false;
};

}  // namespace korvo::teste
