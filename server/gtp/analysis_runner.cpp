#include "server/gtp/analysis_runner.h"

namespace korvo::gtp_motor {
namespace {

// What one analysis may search at most, so that a front end left open for
// hours does not grow the tree without end.
constexpr int64_t kPlayoutsAnalise = 1'000'000;

}  // namespace

void AnaliseViva::comeca(mcts::Busca& busca, const PedidoAnalise& pedido, int lado, int vez, Saida saida) {
  para();
  m_parar = false;
  m_saida = std::move(saida);
  m_fio = std::thread([this, &busca, pedido, lado, vez] {
    // A search with nothing to show yet writes no line: an empty one would
    // end the reply.
    const auto escreve = [&](const mcts::Analise& a) {
      const std::string linha = linha_analise(a, pedido, lado, vez);
      if (!linha.empty()) m_saida(linha + "\n");
    };
    const mcts::Analise fim =
        busca.pensa(mcts::Orcamento{kPlayoutsAnalise, 0}, &m_parar, escreve, pedido.intervalo);
    // A search that ran out of its budget leaves its last word.
    if (!m_parar) escreve(fim);
  });
}

void AnaliseViva::para() {
  if (!m_fio.joinable()) return;
  m_parar = true;
  m_fio.join();
  m_saida("\n");
}

}  // namespace korvo::gtp_motor
