// genmove at levels 7 to 10 and kgs-genmove_cleanup: the search's move,
// thought within the level's budget and the clock.
#include <algorithm>
#include <chrono>

#include "gtp/command.h"
#include "server/gtp/session.h"

namespace korvo::gtp_motor {

Escolha Sessao::pensa_forte(int cor, bool limpeza, const Progresso& progresso, double intervalo) {
  const auto limite =
      m_relogio.limite(cor, m_partida.lado(), static_cast<int64_t>(m_partida.lances().size()));
  // The cleanup of levels 1 to 6 searches as the lowest level that does.
  const int nivel = std::max(m_partida.nivel(), kNivelForteMinimo);
  Escolha e = m_forte.escolhe(m_partida, cor, nivel, limite, limpeza, progresso, intervalo);
  // A move the rules refuse is never played; a pass always may be.
  Partida copia = m_partida;
  if (!e.lance.passa && !copia.joga(e.lance)) e.lance.passa = true;
  return e;
}

bool Sessao::joga_forte(int cor, bool joga, bool limpeza, std::string& texto, const Progresso& progresso,
                        double intervalo) {
  if (joga && m_partida.cheia()) {
    texto = "too many moves";
    return false;
  }
  const auto inicio = std::chrono::steady_clock::now();
  const Escolha e = pensa_forte(cor, limpeza, progresso, intervalo);
  if (e.desiste) {
    texto = "resign";
    return true;
  }
  if (joga) {
    m_relogio.gasta(cor, std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    m_partida.joga(e.lance);
    m_ultima_escolha.reset();
    if (!e.lance.passa) m_ultima_escolha = std::pair{e.lance, m_partida.lances().size()};
  }
  texto = gtp::formatReplyVertex(m_partida.vertice(e.lance));
  return true;
}

bool Sessao::kgs_genmove_cleanup(const std::vector<std::string>& a, std::string& texto) {
  if (a.size() != 1) {
    texto = "syntax error";
    return false;
  }
  auto cor = gtp::parseColor(a[0]);
  if (!cor) {
    texto = "invalid color";
    return false;
  }
  return joga_forte(go::codeOf(*cor), true, true, texto);
}

}  // namespace korvo::gtp_motor
