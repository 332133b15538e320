#pragma once
// Analysis while the engine goes on reading its input: the search runs on a
// thread of its own and writes a line every interval, until the next input
// line stops it and the empty line that ends the reply is written.

#include <atomic>
#include <functional>
#include <string_view>
#include <thread>

#include "server/gtp/analysis_format.h"
#include "server/mcts/search.h"

namespace korvo::gtp_motor {

// Writes a piece of the engine's output at once (flushed).
using Saida = std::function<void(std::string_view)>;

class AnaliseViva {
 public:
  AnaliseViva() = default;
  ~AnaliseViva() { para(); }
  AnaliseViva(const AnaliseViva&) = delete;
  AnaliseViva& operator=(const AnaliseViva&) = delete;

  // Starts searching `busca`, already set to the position with `vez` to
  // move; the reply's first line has been written. Lines go to `saida`.
  void comeca(mcts::Busca& busca, const PedidoAnalise& pedido, int lado, int vez, Saida saida);
  // Stops the search, waits for it and ends the reply; nothing when no
  // analysis runs.
  void para();
  bool ativa() const { return m_fio.joinable(); }

 private:
  std::thread m_fio;
  std::atomic<bool> m_parar{false};
  Saida m_saida;
};

}  // namespace korvo::gtp_motor
