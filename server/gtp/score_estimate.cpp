#include "server/gtp/score_estimate.h"

#include <cmath>

#include "gtp/command.h"
#include "server/scoring/score.h"

namespace korvo::gtp_motor {

std::optional<double> conta_vantagem_branco(const Partida& partida) {
  auto p = pontuacao(partida.armazem(), partida.geometria(), partida.atual(), Numero::real(partida.komi()));
  if (!p) return std::nullopt;
  return p->total_branco.como_double() - p->total_preto.como_double();
}

std::optional<double> estima_vantagem_branco(const Partida& partida) {
  return conta_vantagem_branco(partida);
}

std::string texto_resultado(double vantagem_branco, int minDecimals) {
  if (vantagem_branco == 0) return "0";
  return (vantagem_branco > 0 ? "W+" : "B+") + gtp::formatDecimal(std::fabs(vantagem_branco), minDecimals);
}

}  // namespace korvo::gtp_motor
