#pragma once
// A stop request that wakes every wait of the server: a pipe whose read end
// each wait polls beside its own descriptor. Requesting a stop is safe from
// a signal handler, so SIGINT and SIGTERM end the loops cleanly.

#include <atomic>

namespace korvo {

class Paragem {
 public:
  Paragem();
  ~Paragem();
  Paragem(const Paragem&) = delete;
  Paragem& operator=(const Paragem&) = delete;

  // False when the pipe could not be made.
  bool valida() const { return m_leitura >= 0; }
  // Async-signal-safe.
  void pede();
  bool pedida() const { return m_pedida.load(); }
  // Becomes readable once a stop has been requested.
  int fd() const { return m_leitura; }

 private:
  std::atomic<bool> m_pedida{false};
  int m_leitura = -1;
  int m_escrita = -1;
};

// SIGINT and SIGTERM request `paragem`; installed without SA_RESTART so that
// blocked calls return. False when a handler could not be installed.
bool instala_sinais_de_paragem(Paragem& paragem);

// A console pipe whose reader went away must not end the server: writes to
// it then fail quietly instead of raising SIGPIPE.
void ignora_pipes_fechados();

}  // namespace korvo
