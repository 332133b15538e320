// Live analysis for front ends: lz-analyze and kata-analyze search while
// the engine reads on, lz-genmove_analyze and kata-genmove_analyze stream
// the same lines while a move is thought, and stop ends an analysis.
#include "gtp/response.h"
#include "server/gtp/session.h"

namespace korvo::gtp_motor {

void Sessao::abre_resposta() {
  m_cru = true;
  m_saida("=" + (m_id ? std::to_string(*m_id) : std::string()) + "\n");
}

bool Sessao::analisa(const std::vector<std::string>& a, bool kata, std::string& texto) {
  auto pedido = le_pedido(a, kata, texto);
  if (!pedido) return false;
  const int vez = pedido->cor.value_or(m_partida.vez());
  if (!m_forte.posiciona(m_partida, vez)) {
    texto = "cannot analyse this position";
    return false;
  }
  abre_resposta();
  m_analise.comeca(m_forte.busca(), *pedido, m_partida.lado(), vez, m_saida);
  return true;
}

bool Sessao::genmove_analisa(const std::vector<std::string>& a, bool kata, std::string& texto) {
  auto pedido = le_pedido(a, kata, texto);
  if (!pedido) return false;
  if (!pedido->cor) {
    texto = "syntax error";
    return false;
  }
  const int cor = *pedido->cor;
  std::string lance;
  if (m_partida.cheia()) {
    texto = "too many moves";
    return false;
  }
  if (m_partida.nivel() >= kNivelForteMinimo) {
    abre_resposta();
    const int lado = m_partida.lado();
    // Nothing to show yet: no line, as an empty one would end the reply.
    const auto escreve = [&](const mcts::Analise& x) {
      const std::string linha = linha_analise(x, *pedido, lado, cor);
      if (!linha.empty()) m_saida(linha + "\n");
    };
    joga_forte(cor, true, false, lance, escreve, pedido->intervalo);
  } else {
    // Levels 1 to 6 do not search: their move, without lines before it.
    if (!genmove({a[0]}, lance)) {
      texto = lance;
      return false;
    }
    abre_resposta();
  }
  texto = "play " + lance + "\n\n";
  return true;
}

bool Sessao::lz_analyze(const std::vector<std::string>& a, std::string& texto) {
  return analisa(a, false, texto);
}

bool Sessao::kata_analyze(const std::vector<std::string>& a, std::string& texto) {
  return analisa(a, true, texto);
}

bool Sessao::lz_genmove_analyze(const std::vector<std::string>& a, std::string& texto) {
  return genmove_analisa(a, false, texto);
}

bool Sessao::kata_genmove_analyze(const std::vector<std::string>& a, std::string& texto) {
  return genmove_analisa(a, true, texto);
}

// Every input line has already ended the analysis this stops.
bool Sessao::stop(const std::vector<std::string>&, std::string&) { return true; }

}  // namespace korvo::gtp_motor
