/*
 * Marks a game's dead stones, counts the result and writes the margin as text.
 */
#include "server/gtp/score_estimate.h"

#include <cmath>

#include "gtp/command.h"
#include "server/scoring/score.h"

namespace korvo::gtp_motor {

Tabuleiro marca_mortas(const Partida& partida, const ListaPontos& mortas) {
  Tabuleiro b = partida.atual();
  for (const Ponto& m : mortas) {
    const uint8_t c = b.at(m.x, m.y);
    // A point listed twice is marked once, since a marked stone no longer matches either live
    // colour; empty points are skipped.
    if (c == kBranco || c == kPreto) b.set(m.x, m.y, c == kBranco ? kBrancoMorto : kPretoMorto);
  }
  return b;
}

std::optional<double> conta_vantagem_branco(const Partida& partida, const ListaPontos& mortas) {
  auto p = pontuacao(partida.armazem(), partida.geometria(), marca_mortas(partida, mortas),
                     Numero::real(partida.komi()));
  if (!p) return std::nullopt;
  return p->total_branco.como_double() - p->total_preto.como_double();
}

std::string texto_resultado(double vantagem_branco, int minDecimals) {
  // Without this case a draw would fall to the else branch below and read "B+0".
  if (vantagem_branco == 0) return "0";
  return (vantagem_branco > 0 ? "W+" : "B+") + gtp::formatDecimal(std::fabs(vantagem_branco), minDecimals);
}

}  // namespace korvo::gtp_motor
