#include "server/scoring/territory.h"

#include <vector>

#include "server/rules/flood.h"

namespace korvo {
namespace {

// Writes in place: the count paints its own working board region by region
// instead of copying it once per region.
void pinta(Tabuleiro& b, const ListaPontos& regiao, uint8_t codigo) {
  for (const Ponto& p : regiao)
    if (b.contem(p.x, p.y)) b.set(p.x, p.y, codigo);
}

}  // namespace

ListaPontos grupo_vazio(const Geometria& g, const Tabuleiro& b, int x, int y, Encontrou& encontrou) {
  encontrou.reinicia();
  ListaPontos regiao;
  AreaDeTrabalho& area = area_de_trabalho();
  // A visited point counts as holding 5, as if the flood had overwritten it
  // on a working copy of the board.
  area.visitados.inicia(b.lado());
  inunda(area.pilha, {x, y}, [&](Ponto p) {
    if (!g.legivel(b, p.x, p.y) || area.visitados.contem(p.x, p.y)) return false;
    const uint8_t c = b.at(p.x, p.y);
    if (c != kVazio) {
      encontrou.junta(c);
      return false;
    }
    area.visitados.marca(p.x, p.y);
    regiao.push_back(p);
    return true;
  });
  return regiao;
}

uint8_t dominante(const Encontrou& encontrou) {
  const bool branco = encontrou.tem(kBranco);
  const bool preto = encontrou.tem(kPreto);
  if (branco && preto) return kNeutro;
  if (branco) return kBrancoMorto;
  if (preto) return kPretoMorto;
  return kNeutro;
}

Contagens actualiza_pontuacao(uint8_t codigo, const ListaPontos& regiao, Contagens c) {
  const auto n = static_cast<int64_t>(regiao.size());
  if (codigo == kNeutro)
    c.dame += n;
  else if (codigo == kBrancoMorto)
    c.territorio_branco += n;
  else
    c.territorio_preto += n;
  return c;
}

Tabuleiro inunda_tabuleiro(const Tabuleiro& b, const ListaPontos& regiao, uint8_t codigo) {
  Tabuleiro r = b;
  pinta(r, regiao, codigo);
  return r;
}

Territorio pontuacao_territorio(const Geometria& g, const Tabuleiro& b) {
  Territorio t{b, {}};
  Encontrou encontrou;
  g.para_cada_ponto([&](int x, int y) {
    // Each region is counted once, at its first point in scan order: after
    // that every point of it holds 3, 4 or 5.
    if (!g.legivel(t.final, x, y) || t.final.at(x, y) != kVazio) return;
    const ListaPontos regiao = grupo_vazio(g, t.final, x, y, encontrou);
    const uint8_t codigo = dominante(encontrou);
    t.contagens = actualiza_pontuacao(codigo, regiao, t.contagens);
    pinta(t.final, regiao, codigo);
  });
  return t;
}

}  // namespace korvo
