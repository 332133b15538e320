#include "server/net/server_loop.h"

#include <new>

#include "server/net/console_text.h"
#include "server/net/dispatcher.h"
#include "server/net/platform_memory.h"
#include "server/net/socket_source.h"
#include "wire/platform_host.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo {

void ServidorSocket::linha(const std::string& texto) {
  m_log << texto << '\n';
  m_log.flush();
}

int ServidorSocket::corre(const std::string& host, const std::string& endereco, uint16_t porta,
                          const std::function<void(uint16_t)>& ao_escutar) {
  Descritor s = cria_socket_escuta();
  if (!s.valido()) {
    linha("Não foi possível criar o socket do servidor");
    return kSaidaSemSocket;
  }
  int saida = servidor_inicio(s, host, endereco, porta, ao_escutar);
  servidor_termina(s);
  return saida;
}

int ServidorSocket::servidor_inicio(Descritor& s, const std::string& host, const std::string& endereco,
                                    uint16_t porta, const std::function<void(uint16_t)>& ao_escutar) {
  if (!associa(s, endereco, porta)) {
    linha("Não foi possível associar o socket a " + endereco + ":" + std::to_string(porta));
    return kSaidaSemBind;
  }
  if (!poe_a_escutar(s, kBacklog)) {
    linha("Não foi possível pôr o socket à escuta");
    return kSaidaSemListen;
  }
  const uint16_t ligada = porta_local(s);
  if (ao_escutar) ao_escutar(ligada);
  const std::string escuta =
      wire::kListeningLine + host + " (" + endereco + ":" + std::to_string(ligada) + ")";
  while (!m_paragem.pedida()) {
    linha(escuta);
    std::optional<Ligacao> ligacao = nonblocking_socket_accept(s);
    if (!ligacao) break;
    servidor_serve_cliente(*ligacao);
    servidor_desliga_cliente(*ligacao);
  }
  return kSaidaNormal;
}

std::optional<Ligacao> ServidorSocket::nonblocking_socket_accept(const Descritor& s) {
  while (!m_paragem.pedida()) {
    Prontidao p = espera_leitura(s.fd(), m_paragem.fd(), kEsperaAceitarMs);
    if (p == Prontidao::Paragem) break;
    if (p != Prontidao::Pronto) continue;
    std::optional<Ligacao> ligacao = aceita(s);
    if (!ligacao) {
      // The pending connection went away, or accepting fails (no descriptor
      // left): wait a little instead of spinning on a ready socket.
      espera_leitura(m_paragem.fd(), m_paragem.fd(), kPausaAposFalhaMs);
      continue;
    }
    if (ligacao->propria) return ligacao;
    // The socket listens on an address other machines may reach; only
    // programs of this machine are served.
    linha("Ligação recusada vinda de " + ligacao->endereco);
  }
  return std::nullopt;
}

void ServidorSocket::servidor_serve_cliente(const Ligacao& ligacao) {
  linha("Cliente aceite vindo de " + ligacao.endereco);
  servidor_ciclo(ligacao.socket.fd());
}

void ServidorSocket::servidor_ciclo(int fd) {
  FonteSocket fonte(fd, m_paragem.fd());
  wire::TermReader leitor(fonte);
  // Requests of one connection mostly share a shape; the buffer lets each
  // read reuse the storage of the one before.
  wire::ReadBuffer r;
  for (;;) {
    const uint64_t antes = fonte.recebidos();
    leitor.read(r);
    // A stop ends the input; what was read meanwhile is not served.
    if (m_paragem.pedida()) return;
    bool continua = false;
    if (!r.ok()) {
      continua = servidor_erro_leitura(fd);
    } else {
      continua = servidor_comando(fd, r.term()) &&
                 !(r.endOfInput() || r.term().isAtom("hastalavista") || r.term().isAtom("end_of_file"));
    }
    // A large request leaves large buffers behind: drop them, and give the
    // freed memory back once its reply is out.
    if (fonte.recebidos() - antes > kPedidoGrande || m_texto.capacity() > kPedidoGrande) {
      r = wire::ReadBuffer{};
      leitor.releaseStorage();
      liberta_memoria();
    }
    if (!continua) return;
  }
}

bool ServidorSocket::servidor_comando(int fd, const wire::Term& pedido) {
  // How far the request got, for the case that memory runs out on the way.
  enum class Passo { Recebe, Responde, Regista } passo = Passo::Recebe;
  bool enviado = false;
  try {
    // One buffer serves every line and reply of the run: boards make them
    // long, and a request should not cost fresh allocations.
    m_texto.assign("Recebido: ");
    wire::appendPlain(m_texto, pedido);
    linha_da_rede(m_texto);
    passo = Passo::Responde;
    servidor_leitura(pedido, m_armazem, m_aleatorio, m_log, m_resposta);
    const wire::Term& resposta = m_resposta;
    m_texto.clear();
    wire::appendQuoted(m_texto, resposta);
    m_texto += ".\n";
    enviado = envia_tudo(fd, m_texto, m_paragem.fd());
    passo = Passo::Regista;
    m_texto.assign("Enviado: ");
    wire::appendPlain(m_texto, resposta);
    linha_da_rede(m_texto);
    return enviado;
  } catch (const std::bad_alloc&) {
    // The request or its reply did not fit in memory as text: the request
    // gets its error reply, and the console shows what could be written.
    liberta_memoria();
    if (passo == Passo::Regista) {
      linha("Enviado: ");
      return enviado;
    }
    if (passo == Passo::Recebe) linha("Recebido: ");
    const std::string erro(resposta_de_erro(pedido));
    enviado = envia_tudo(fd, erro + ".\n", m_paragem.fd());
    linha("Enviado: " + erro);
    return enviado;
  }
}

void ServidorSocket::linha_da_rede(std::string& texto) {
  escapa_linha_de_consola(texto, m_trabalho);
  linha(texto);
}

void ServidorSocket::liberta_memoria() {
  std::string().swap(m_texto);
  std::string().swap(m_trabalho);
  m_resposta = wire::Term{};
  devolve_memoria_livre();
}

bool ServidorSocket::servidor_erro_leitura(int fd) {
  linha("Erro de leitura");
  return servidor_comando(fd, wire::Term::makeAtom("invalido"));
}

void ServidorSocket::servidor_desliga_cliente(Ligacao& ligacao) {
  linha("A terminar ligação do cliente vindo de " + ligacao.endereco + "...");
  encerra(ligacao.socket, m_paragem.fd());
}

void ServidorSocket::servidor_termina(Descritor& s) {
  linha("A terminar servidor...");
  s.fecha();
}

}  // namespace korvo
