#include "server/scoring/score.h"

#include <cmath>

#include "server/scoring/marking.h"
#include "server/scoring/territory.h"

namespace korvo {

std::optional<Pontuacao> pontuacao(const Armazem& armazem, const Geometria& g, const Tabuleiro& b,
                                   const Numero& komi) {
  auto capturas_branco = armazem.capturas(kBranco);
  auto capturas_preto = armazem.capturas(kPreto);
  if (!capturas_branco || !capturas_preto) return std::nullopt;

  Territorio t = pontuacao_territorio(g, limpa_mortos_fim_jogo(g, b));
  const Contagens& c = t.contagens;
  Pontuacao r;
  r.final = std::move(t.final);
  r.capturas_branco = *capturas_branco;
  r.capturas_preto = *capturas_preto;
  r.territorio_branco = c.territorio_branco;
  r.territorio_preto = c.territorio_preto;
  r.dame = c.dame;
  r.total_branco = (r.capturas_branco + Numero::inteiro(c.territorio_branco)) + komi;
  r.total_preto = r.capturas_preto + Numero::inteiro(c.territorio_preto);
  // A floating-point total beyond the range of a double has no value, so
  // the count fails rather than report an infinity.
  if (!r.total_branco.e_inteiro() && !std::isfinite(r.total_branco.como_double())) return std::nullopt;
  return r;
}

}  // namespace korvo
