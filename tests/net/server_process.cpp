/*
 * Starts the server under test with a loopback address and reads its console line by line, and
 * talks to it over a plain TCP socket. Each timed wait computes one deadline on the steady clock
 * and gives every step only what is left of it. Console lines pass through linha, which also
 * records them for later comparison. On the socket side, received bytes collect in a buffer from
 * which whole lines are cut, so liga must succeed before requests and replies can flow.
 */
#include "tests/net/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace korvo::teste {
namespace {

using Relogio = std::chrono::steady_clock;

// A passed deadline gives 0, not a negative number, which poll would take as a wait without end.
int restante(Relogio::time_point fim) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now()).count();
  return ms > 0 ? static_cast<int>(ms) : 0;
}

}  // namespace

ServidorReal::ServidorReal(const std::map<std::string, std::string>& env) : ServidorReal(env, false) {}

namespace {

std::map<std::string, std::string> ambiente(const std::map<std::string, std::string>& env) {
  std::map<std::string, std::string> todas = {{"KORVO_HOST", "127.0.0.1"}};
  // Applied after the default, so a caller's own KORVO_HOST wins.
  for (const auto& [k, v] : env) todas[k] = v;
  return todas;
}

}  // namespace

ServidorReal::ServidorReal(const std::map<std::string, std::string>& env, bool sem_consola)
    : m_filho(test::binFolder() + "/korvo_server", ambiente(env), {},
              sem_consola ? test::ChildOutput::Closed : test::ChildOutput::OutputOnly) {}

std::optional<std::string> ServidorReal::linha(int ms) {
  std::optional<std::string> l = m_filho.nextLine(test::Duration(ms));
  if (l) m_lidas.push_back(*l);
  return l;
}

bool ServidorReal::espera(std::string_view texto, int ms) {
  auto fim = Relogio::now() + std::chrono::milliseconds(ms);
  for (;;) {
    auto l = linha(restante(fim));
    if (!l) return false;
    if (*l == texto) return true;
  }
}

Cliente::~Cliente() { fecha(); }

bool Cliente::liga(uint16_t porta, int ms) {
  auto fim = Relogio::now() + std::chrono::milliseconds(ms);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(porta);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The body runs at least once, even with ms = 0. Each try takes a new socket, because one whose
  // connect failed can't portably be used again.
  do {
    fecha();
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) return false;
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
      m_fechada = false;
      m_buffer.clear();
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (restante(fim) > 0);
  fecha();
  return false;
}

bool Cliente::envia(std::string_view pedido) {
  std::string s(pedido);
  s += ".\n";
  // Pushed separately, since appending a literal stops at its NUL.
  s.push_back('\0');
  return envia_bytes(s);
}

bool Cliente::envia_bytes(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would kill the test program.
    ssize_t n = send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<std::string> Cliente::resposta(int ms) {
  auto fim = Relogio::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // The buffer is searched first: several replies may arrive in one recv.
    size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      std::string r = m_buffer.substr(0, nl + 1);
      m_buffer.erase(0, nl + 1);
      return r;
    }
    if (m_fechada || m_fd < 0) return std::nullopt;
    pollfd p{m_fd, POLLIN, 0};
    int r = poll(&p, 1, restante(fim));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    char buf[65536];
    ssize_t n = recv(m_fd, buf, sizeof buf, 0);
    if (n <= 0) {
      // Errors such as a reset count as closed too. A partial line stays in the buffer for
      // respostas_ate_fechar to report.
      m_fechada = true;
      continue;
    }
    m_buffer.append(buf, static_cast<size_t>(n));
  }
}

std::string Cliente::pede(std::string_view pedido) {
  if (!envia(pedido)) return "";
  return resposta().value_or("");
}

std::vector<std::string> Cliente::respostas_ate_fechar(int ms) {
  auto fim = Relogio::now() + std::chrono::milliseconds(ms);
  std::vector<std::string> r;
  while (auto l = resposta(restante(fim))) r.push_back(*l);
  // These markers make a timeout or a cut-off reply differ from an orderly close when the lists
  // are compared.
  if (!m_fechada)
    r.push_back("<still open>");
  else if (!m_buffer.empty())
    r.push_back(m_buffer + "<no line feed>");
  return r;
}

void Cliente::fecha_escrita() {
  if (m_fd >= 0) shutdown(m_fd, SHUT_WR);
}

void Cliente::fecha(bool reset) {
  if (m_fd < 0) return;
  if (reset) {
    // A zero linger time makes close send a reset.
    linger l{1, 0};
    setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  }
  close(m_fd);
  m_fd = -1;
}

}  // namespace korvo::teste
