/*
 * Flips the life mark of one chain and empties marked points before the count. Both board
 * functions edit a copy and return it, so the caller's board stays as it was.
 */
#include "server/scoring/marking.h"

#include "server/rules/flood.h"

namespace korvo {

std::optional<uint8_t> vivo_morto(uint8_t codigo) {
  switch (codigo) {
    case kBrancoMorto: return kBranco;
    case kBranco: return kBrancoMorto;
    case kPretoMorto: return kPreto;
    case kPreto: return kPretoMorto;
    default: return std::nullopt;
  }
}

std::optional<Tabuleiro> marca(const Geometria& g, const Tabuleiro& b, int x, int y) {
  if (!g.legivel(b, x, y)) return b;
  const uint8_t antes = b.at(x, y);
  if (antes == kVazio) return b;
  const auto depois = vivo_morto(antes);
  if (!depois) return std::nullopt;

  // The flood crosses only the starting code; a toggled point no longer holds
  // it, so it is never entered twice.
  Tabuleiro r = b;
  inunda(area_de_trabalho().pilha, {x, y}, [&](Ponto p) {
    // Bounds come from b and the code from r: a point of another code stops the flood, so starting
    // on a 1 turns only the 1s connected to it into 3.
    if (!g.legivel(b, p.x, p.y) || r.at(p.x, p.y) != antes) return false;
    r.set(p.x, p.y, *depois);
    return true;
  });
  return r;
}

Tabuleiro limpa_mortos_fim_jogo(const Geometria& g, const Tabuleiro& b) {
  Tabuleiro r = b;
  g.para_cada_ponto([&](int x, int y) {
    if (!g.legivel(r, x, y)) return;
    uint8_t c = r.at(x, y);
    if (c == kBrancoMorto || c == kPretoMorto) r.set(x, y, kVazio);
  });
  return r;
}

}  // namespace korvo
