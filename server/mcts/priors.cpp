#include "server/mcts/priors.h"

#include <algorithm>
#include <cstdlib>

#include "server/mcts/patterns.h"

namespace korvo::mcts {
namespace {

// Visits of even prior every move starts with, and the bonuses, in visits.
constexpr float kPar = 10;
constexpr float kCaptura = 20;
constexpr float kFuga = 15;
constexpr float kPadrao = 10;
constexpr float kPerto = 6;
constexpr float kAutoAtari = 20;
constexpr float kBordaVazia = 10;
constexpr float kTerceiraLinha = 20;

void ganha(Prior& p, float n) {
  p.visitas += n;
  p.vitorias += n;
}
void perde(Prior& p, float n) { p.visitas += n; }

// Whether a stone stands within Manhattan distance 2 of p.
bool pedras_perto(const TabuleiroRapido& b, int p) {
  int x = b.coluna(p), y = b.linha(p), lado = b.lado();
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      if (std::abs(dx) + std::abs(dy) > 2) continue;
      int a = x + dx, c = y + dy;
      if (a < 1 || c < 1 || a > lado || c > lado) continue;
      uint8_t v = b.cor(b.indice(a, c));
      if (v == kPreto || v == kBranco) return true;
    }
  return false;
}

// An own chain beside p in atari that p saves with two or more liberties.
bool salva(const TabuleiroRapido& b, int cor, int p) {
  for (int k = 0; k < 4; ++k) {
    int v = b.vizinho(p, k);
    if (b.cor(v) == cor && b.em_atari(v))
      return b.capturaria(p, cor) > 0 || b.liberdades_apos(p, cor, 2) >= 2;
  }
  return false;
}

}  // namespace

Prior conhecimento(const TabuleiroRapido& b, const Estado& e, int p) {
  const int cor = e.vez, ultimo = e.ultimo;
  Prior r{kPar, kPar / 2};
  if (p == kPasse) {
    // A pass starts as a poor move, the search finds when it is not; after
    // the opponent's pass it ends the game, which the search must try early
    // since every move may win alike.
    r.vitorias = e.passes > 0 ? kPar : 1;
    return r;
  }
  int capturadas = b.capturaria(p, cor);
  if (capturadas > 0) ganha(r, kCaptura + static_cast<float>(std::min(capturadas, 10)));
  if (salva(b, cor, p)) ganha(r, kFuga);
  if (capturadas == 0 && b.auto_atari(p, cor)) perde(r, kAutoAtari);
  if (padrao(b.vizinhanca(p))) ganha(r, kPadrao);
  if (ultimo != kPasse) {
    int dx = std::abs(b.coluna(p) - b.coluna(ultimo)), dy = std::abs(b.linha(p) - b.linha(ultimo));
    // Distance measured so that the eight neighbours and the knight's moves come first.
    int d = dx + dy + std::max(dx, dy);
    if (d <= 3)
      ganha(r, kPerto);
    else if (d <= 5)
      ganha(r, kPerto / 2);
  }
  int x = b.coluna(p), y = b.linha(p), lado = b.lado();
  int linha = std::min(std::min(x, y), std::min(lado + 1 - x, lado + 1 - y));
  // Away from the stones, the first two lines gain little and the third
  // and fourth take the corners and sides on a big board.
  if (lado >= 7 && linha <= 2 && !pedras_perto(b, p)) {
    const float peso = lado >= 13 ? 2 * kBordaVazia : kBordaVazia;
    if (linha == 1)
      perde(r, peso);
    else if (lado >= 9)
      perde(r, peso / 2);
  } else if (lado >= 13 && (linha == 3 || linha == 4) && !pedras_perto(b, p)) {
    ganha(r, kTerceiraLinha);
  }
  return r;
}

}  // namespace korvo::mcts
