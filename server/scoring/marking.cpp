#include "server/scoring/marking.h"

#include <vector>

#include "server/rules/flood.h"
#include "server/scoring/limits.h"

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
  if (!ponto_legivel(g, b, x, y)) return b;
  const uint8_t antes = b.at(x, y);
  if (antes == kVazio) return b;
  const auto depois = vivo_morto(antes);
  if (!depois) return std::nullopt;

  // The flood crosses only the starting code; a toggled point no longer holds
  // it, so it is never entered twice.
  Tabuleiro r = b;
  std::vector<Ponto> pilha{{x, y}};
  while (!pilha.empty()) {
    Ponto p = pilha.back();
    pilha.pop_back();
    if (!ponto_legivel(g, b, p.x, p.y) || r.at(p.x, p.y) != antes) continue;
    r.set(p.x, p.y, *depois);
    empilha_vizinhos(pilha, p);
  }
  return r;
}

Tabuleiro limpa_mortos_fim_jogo(const Geometria& g, const Tabuleiro& b) {
  Tabuleiro r = b;
  g.para_cada_ponto([&](int x, int y) {
    if (!ponto_legivel(g, r, x, y)) return;
    uint8_t c = r.at(x, y);
    if (c == kBrancoMorto || c == kPretoMorto) r.set(x, y, kVazio);
  });
  return r;
}

}  // namespace korvo
