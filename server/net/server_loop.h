#pragma once
// The server's socket loop: listen on one address and port, serve one client
// at a time, read its requests one term at a time, answer each through the
// dispatcher and log both on the console. The game store and the computer
// player's random source live here for the whole run, across connections.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "server/ai/random.h"
#include "server/net/platform_stop.h"
#include "server/net/socket_posix.h"
#include "server/rules/store.h"
#include "wire/platform_host.h"
#include "wire/term.h"

namespace korvo {

constexpr uint16_t kPorta = wire::kServerPort;
constexpr int kBacklog = 5;
constexpr int kEsperaAceitarMs = 2000;
// Pause after a failed accept, so a lasting failure does not spin.
constexpr int kPausaAposFalhaMs = 50;
// A request of more bytes than this, or a console line or reply longer
// than it, leaves buffers worth giving back once it is answered.
constexpr uint64_t kPedidoGrande = uint64_t{64} << 10;

// Exit codes of the program.
enum SaidaServidor : int {
  kSaidaNormal = 0,
  kSaidaSemHost = 1,
  kSaidaSemEndereco = 2,
  kSaidaSemSocket = 3,
  kSaidaSemBind = 4,
  kSaidaSemListen = 5,
  kSaidaSemSinais = 6,
};

class ServidorSocket {
 public:
  // Log lines go to `log`, each flushed as soon as it is written.
  ServidorSocket(std::ostream& log, Paragem& paragem) : m_log(log), m_paragem(paragem) {}

  // Creates the socket, runs `servidor_inicio` and then, however it ended,
  // `servidor_termina`. Returns kSaidaNormal once a stop was requested, or
  // the code of the step that failed. `ao_escutar` receives the bound port
  // once the socket listens (port 0 asks for a free one).
  int corre(const std::string& host, const std::string& endereco, uint16_t porta,
            const std::function<void(uint16_t)>& ao_escutar = {});

  Armazem& armazem() { return m_armazem; }

 private:
  int servidor_inicio(Descritor& s, const std::string& host, const std::string& endereco, uint16_t porta,
                      const std::function<void(uint16_t)>& ao_escutar);
  // Waits for a connection from this machine; no result after a stop.
  std::optional<Ligacao> nonblocking_socket_accept(const Descritor& s);
  void servidor_serve_cliente(const Ligacao& ligacao);
  void servidor_ciclo(int fd);
  // False when the reply could not be written, which ends the connection.
  bool servidor_comando(int fd, const wire::Term& pedido);
  bool servidor_erro_leitura(int fd);
  void servidor_desliga_cliente(Ligacao& ligacao);
  void servidor_termina(Descritor& s);
  void linha(const std::string& texto);
  // A line holding text from the network: control characters and bytes
  // that are not UTF-8 are escaped first, so it stays one line.
  void linha_da_rede(std::string& texto);
  // Drops the buffers a large request left and gives freed memory back.
  void liberta_memoria();

  std::ostream& m_log;
  Paragem& m_paragem;
  Armazem m_armazem;
  Aleatorio m_aleatorio;
  // Reused from request to request, like the reader's buffer.
  std::string m_texto;
  std::string m_trabalho;  // the escaped form of a console line
  wire::Term m_resposta;
};

}  // namespace korvo
