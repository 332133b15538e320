#include "tests/net/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace korvo::teste {
namespace {

using Relogio = std::chrono::steady_clock;

int restante(Relogio::time_point fim) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now()).count();
  return ms > 0 ? static_cast<int>(ms) : 0;
}

}  // namespace

ServidorReal::ServidorReal(const std::map<std::string, std::string>& env) : ServidorReal(env, false) {}

ServidorReal::ServidorReal(const std::map<std::string, std::string>& env, bool sem_consola) {
  const char* bin = std::getenv("KORVO_BIN");
  const std::string caminho = std::string(bin ? bin : ".") + "/korvo_server";

  std::map<std::string, std::string> todas;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    size_t igual = v.find('=');
    if (igual != std::string_view::npos)
      todas[std::string(v.substr(0, igual))] = std::string(v.substr(igual + 1));
  }
  todas["KORVO_HOST"] = "127.0.0.1";
  for (const auto& [k, v] : env) todas[k] = v;
  std::vector<std::string> textos;
  for (const auto& [k, v] : todas) textos.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (std::string& t : textos) envp.push_back(t.data());
  envp.push_back(nullptr);

  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(caminho.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, caminho.c_str(), &acoes, nullptr, argv, envp.data()) == 0) m_pid = pid;
  posix_spawn_file_actions_destroy(&acoes);
  close(tubo[1]);
  if (sem_consola) {
    close(tubo[0]);
    m_fim = true;
    return;
  }
  // The console is drained all the time, so a busy server never blocks on it.
  m_leitor = std::thread([this, fd = tubo[0]] { drena(fd); });
}

void ServidorReal::drena(int fd) {
  std::string parcial;
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        m_linhas.push_back(parcial);
        parcial.clear();
      } else {
        parcial.push_back(buf[i]);
      }
    }
    m_cv.notify_all();
  }
  close(fd);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!parcial.empty()) m_linhas.push_back(parcial + "<no line feed>");
  m_fim = true;
  m_cv.notify_all();
}

ServidorReal::~ServidorReal() {
  if (m_pid > 0 && !m_reaped) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &m_status, 0);
  }
  // The pipe closes with the child, which ends the drain.
  if (m_leitor.joinable()) m_leitor.join();
}

std::optional<std::string> ServidorReal::linha(int ms) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_linhas.empty() || m_fim; });
  if (m_linhas.empty()) return std::nullopt;
  std::string l = std::move(m_linhas.front());
  m_linhas.pop_front();
  m_lidas.push_back(l);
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

void ServidorReal::sinal(int s) {
  if (m_pid > 0 && !m_reaped) kill(m_pid, s);
}

std::optional<int> ServidorReal::saida(int ms) {
  if (m_pid <= 0) return std::nullopt;
  auto fim = Relogio::now() + std::chrono::milliseconds(ms);
  while (!m_reaped) {
    pid_t r = waitpid(m_pid, &m_status, WNOHANG);
    if (r == m_pid) {
      m_reaped = true;
      break;
    }
    if (restante(fim) == 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
}

Cliente::~Cliente() { fecha(); }

bool Cliente::liga(uint16_t porta, int ms) {
  auto fim = Relogio::now() + std::chrono::milliseconds(ms);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(porta);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
  s.push_back('\0');
  return envia_bytes(s);
}

bool Cliente::envia_bytes(std::string_view bytes) {
  while (!bytes.empty()) {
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
    linger l{1, 0};
    setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  }
  close(m_fd);
  m_fd = -1;
}

}  // namespace korvo::teste
