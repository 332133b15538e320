#include "server/mcts/playout.h"

#include "server/mcts/patterns.h"

namespace korvo::mcts {
namespace {

// Per cent of moves where the policy tries each rule near the last move.
constexpr uint32_t kChanceCaptura = 95;
constexpr uint32_t kChanceFuga = 95;
constexpr uint32_t kChancePadrao = 90;

struct Candidatos {
  int pontos[32];
  int n = 0;
  void junta(int p) {
    for (int k = 0; k < n; ++k)
      if (pontos[k] == p) return;
    if (n < 32) pontos[n++] = p;
  }
  int sorteia(Aleatorio& rng) const { return pontos[rng.abaixo(static_cast<uint32_t>(n))]; }
};

// Own chains beside the last move in atari: take a neighbour in atari, or
// extend when that leaves two liberties.
void fugas(const TabuleiroRapido& b, int cor, int ultimo, Candidatos& c) {
  int outro = adversario(cor);
  for (int k = 0; k < 4; ++k) {
    int v = b.vizinho(ultimo, k);
    if (b.cor(v) != cor || !b.em_atari(v)) continue;
    int s = b.cadeia(v);
    do {
      for (int j = 0; j < 4; ++j) {
        int w = b.vizinho(s, j);
        if (b.cor(w) == outro && b.em_atari(w)) {
          int lib = b.liberdade_unica(w);
          if (b.legal(lib, cor)) c.junta(lib);
        }
      }
      s = b.proxima(s);
    } while (s != b.cadeia(v));
    int lib = b.liberdade_unica(v);
    if (b.legal(lib, cor) && b.capturaria(lib, cor) == 0 && b.liberdades_apos(lib, cor, 2) >= 2) c.junta(lib);
  }
}

// A random move that is legal, fills no own eye, and is no self-atari of
// two or more stones.
int aleatorio(const TabuleiroRapido& b, int cor, Aleatorio& rng) {
  int n = b.num_vazios();
  if (n == 0) return kPasse;
  int inicio = static_cast<int>(rng.abaixo(static_cast<uint32_t>(n)));
  for (int k = 0; k < n; ++k) {
    int i = b.vazio((inicio + k) % n);
    if (!b.legal(i, cor) || b.olho(i, cor)) continue;
    if (b.auto_atari(i, cor)) {
      bool sozinha = true;
      for (int j = 0; j < 4; ++j) sozinha = sozinha && b.cor(b.vizinho(i, j)) != cor;
      if (!sozinha) continue;
    }
    return i;
  }
  return kPasse;
}

}  // namespace

int lance_da_politica(const TabuleiroRapido& b, int cor, int ultimo, Aleatorio& rng) {
  if (ultimo != kPasse) {
    Candidatos c;
    int outro = adversario(cor);
    if (rng.chance(kChanceCaptura)) {
      // The last stone, or a chain beside it, left in atari.
      if (b.cor(ultimo) == outro && b.em_atari(ultimo)) c.junta(b.liberdade_unica(ultimo));
      for (int k = 0; k < 4; ++k) {
        int v = b.vizinho(ultimo, k);
        if (b.cor(v) == outro && b.em_atari(v)) c.junta(b.liberdade_unica(v));
      }
      int validos = 0;
      for (int k = 0; k < c.n; ++k)
        if (b.legal(c.pontos[k], cor)) c.pontos[validos++] = c.pontos[k];
      c.n = validos;
    }
    if (rng.chance(kChanceFuga)) fugas(b, cor, ultimo, c);
    if (c.n > 0) return c.sorteia(rng);
    if (rng.chance(kChancePadrao)) {
      for (int k = 0; k < 8; ++k) {
        int v = k < 4 ? b.vizinho(ultimo, k) : b.diagonal(ultimo, k - 4);
        if (b.cor(v) != kVazio || !padrao(b.vizinhanca(v))) continue;
        if (b.legal(v, cor) && !b.auto_atari(v, cor)) c.junta(v);
      }
      if (c.n > 0) return c.sorteia(rng);
    }
  }
  return aleatorio(b, cor, rng);
}

int joga_ate_o_fim(TabuleiroRapido& b, Estado e, Aleatorio& rng, std::vector<Registro>* lances,
                   int8_t* dono) {
  const int limite = 3 * b.lado() * b.lado() + 20;
  for (int n = 0; n < limite && e.passes < 2; ++n) {
    int p = lance_da_politica(b, e.vez, e.ultimo, rng);
    if (p == kPasse) {
      b.passa();
      ++e.passes;
    } else {
      b.joga(p, e.vez);
      e.passes = 0;
    }
    if (lances) lances->push_back({static_cast<uint16_t>(p), static_cast<uint8_t>(e.vez)});
    e.ultimo = p;
    e.vez = adversario(e.vez);
  }
  return b.area(dono);
}

}  // namespace korvo::mcts
