/*
 * Splits the stones of a position into dead, living and seki, from an ownership that is positive
 * where black owns a point. Chains are judged whole, first by mean ownership, then for a shared
 * liberty no one owns. The rules-board entry and the dead-stone query both go through the same
 * judgement, so their answers agree.
 */
#include "server/mcts/judgement.h"

#include <algorithm>
#include <cmath>

namespace korvo::mcts {
namespace {

// Mean ownership, for its own colour, below which a chain is dead.
constexpr double kMorta = 0.0;
// An empty point whose ownership stays within this of zero belongs to no one.
constexpr double kNinguem = 0.3;

}  // namespace

Julgamento julga_pedras(const Tabuleiro& t, const std::vector<double>& posse) {
  TabuleiroRapido b;
  if (!b.carrega(t)) return {};
  return julga(b, posse);
}

bool ha_mortas(const TabuleiroRapido& b, const std::vector<double>& posse, int cor) {
  for (const Ponto& p : julga(b, posse).mortas)
    if (b.cor(b.indice(p.x, p.y)) == cor) return true;
  return false;
}

Julgamento julga(const TabuleiroRapido& b, const std::vector<double>& posse) {
  Julgamento j;
  const int lado = b.lado();
  // An ownership of the wrong size gives three empty lists, so ha_mortas then answers false.
  if (posse.size() != static_cast<size_t>(lado) * lado) return j;
  auto dono = [&](int i) { return posse[static_cast<size_t>((b.linha(i) - 1) * lado + b.coluna(i) - 1)]; };
  auto media = [&](int c) {
    double s = 0;
    int i = c;
    do {
      s += dono(i);
      i = b.proxima(i);
    } while (i != c);
    double m = s / b.pedras(c);
    // The sign flips for white: stones at -0.8 and -0.4 average -0.6 and score 0.6, alive.
    return b.cor(c) == kPreto ? m : -m;
  };
  std::vector<bool> visto(kPontosMaximo);
  for (int y = 1; y <= lado; ++y)
    for (int x = 1; x <= lado; ++x) {
      int i = b.indice(x, y);
      if ((b.cor(i) != kPreto && b.cor(i) != kBranco) || visto[b.cadeia(i)]) continue;
      int c = b.cadeia(i);
      visto[c] = true;
      bool morta = media(c) < kMorta;
      // Seki: a living chain with a liberty no one owns that a living
      // opponent chain shares.
      bool seki = false;
      int s = c;
      do {
        for (int k = 0; k < 4 && !morta && !seki; ++k) {
          int v = b.vizinho(s, k);
          // The colour test must come first: a neighbour off the board has no entry in posse.
          if (b.cor(v) != kVazio || std::abs(dono(v)) >= kNinguem) continue;
          for (int m = 0; m < 4 && !seki; ++m) {
            int w = b.vizinho(v, m);
            seki = b.cor(w) == adversario(b.cor(c)) && media(b.cadeia(w)) >= kMorta;
          }
        }
        s = b.proxima(s);
      } while (s != c);
      // Dead takes precedence, since the seki scan is skipped for dead chains.
      ListaPontos& destino = morta ? j.mortas : seki ? j.seki : j.vivas;
      s = c;
      do {
        destino.push_back({b.coluna(s), b.linha(s)});
        s = b.proxima(s);
      } while (s != c);
    }
  // Stones were gathered chain by chain; sorting puts them in row order.
  auto ordem = [](const Ponto& p, const Ponto& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
  std::sort(j.mortas.begin(), j.mortas.end(), ordem);
  std::sort(j.vivas.begin(), j.vivas.end(), ordem);
  std::sort(j.seki.begin(), j.seki.end(), ordem);
  return j;
}

}  // namespace korvo::mcts
