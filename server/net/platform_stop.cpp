/*
 * Turns SIGINT and SIGTERM into a flag and a byte in a pipe. The handler reaches the registered
 * `Paragem` through a global pointer. Nothing here reads the byte back, so the read end stays
 * readable for later waits too.
 */
#include "server/net/platform_stop.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace korvo {
namespace {

Paragem* g_paragem = nullptr;

void ao_sinal(int) {
  if (g_paragem) g_paragem->pede();
}

}  // namespace

Paragem::Paragem() {
  int fds[2];
  // Non-blocking, so a write from the signal handler cannot hang on a full pipe.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    m_leitura = fds[0];
    m_escrita = fds[1];
  }
}

Paragem::~Paragem() {
  if (g_paragem == this) g_paragem = nullptr;
  if (m_leitura >= 0) close(m_leitura);
  if (m_escrita >= 0) close(m_escrita);
}

void Paragem::pede() {
  // Set before the byte is written, so whoever the pipe wakes already sees the flag.
  m_pedida.store(true);
  if (m_escrita >= 0) {
    const char byte = 1;
    // A full pipe already wakes every wait, so a failed write loses nothing.
    [[maybe_unused]] ssize_t n = write(m_escrita, &byte, 1);
  }
}

bool instala_sinais_de_paragem(Paragem& paragem) {
  static_assert(std::atomic<bool>::is_always_lock_free);
  g_paragem = &paragem;
  struct sigaction sa {};
  sa.sa_handler = ao_sinal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  return sigaction(SIGINT, &sa, nullptr) == 0 && sigaction(SIGTERM, &sa, nullptr) == 0;
}

void ignora_pipes_fechados() {
  struct sigaction ignora {};
  ignora.sa_handler = SIG_IGN;
  sigemptyset(&ignora.sa_mask);
  sigaction(SIGPIPE, &ignora, nullptr);
}

}  // namespace korvo
