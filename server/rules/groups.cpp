/*
 * Walks groups of stones with an explicit-stack flood to collect their stones, gather or count
 * their liberties, or just learn whether one exists. Each flood is bounded by limite_em and marks
 * points in the thread's scratch area. Collecting stones uses outros and pilha_grupo, while
 * liberty work uses visitados and pilha, so the two kinds don't disturb each other. Two floods of
 * the same kind must not overlap, since starting one resets the set and stack of the other.
 */
#include "server/rules/groups.h"

#include <algorithm>

#include "server/rules/flood.h"

namespace korvo {
namespace {

// For a p other than 1 and 2 this gives -1, which no cell code equals, so no stone stops the
// flood.
int adversario(int p) { return troca_peca(p).value_or(-1); }

// The liberty flood. Liberties are collected in discovery order (the caller
// reverses them).
int inunda_liberdades(const Geometria& g, const Tabuleiro& b, int p, int x, int y, ListaPontos* saida) {
  AreaDeTrabalho& area = area_de_trabalho();
  const int q = adversario(p);
  const int lim = g.limite_em(b);
  area.visitados.inicia(b.lado());
  int contagem = 0;
  inunda(area.pilha, {x, y}, [&](Ponto pt) {
    if (!no_quadrado(lim, pt) || area.visitados.contem(pt.x, pt.y)) return false;
    const uint8_t c = b.at(pt.x, pt.y);
    if (c == q) return false;
    // Visited points count as the opponent's stone from now on.
    area.visitados.marca(pt.x, pt.y);
    // An empty point is counted but not entered, so a flood started on one gives 1 and goes no
    // further.
    if (c != kVazio) return true;
    ++contagem;
    if (saida) saida->push_back(pt);
    return false;
  });
  return contagem;
}

}  // namespace

void pedras_do_grupo(const Geometria& g, const Tabuleiro& b, int p, int x, int y, ListaPontos& saida) {
  AreaDeTrabalho& area = area_de_trabalho();
  const int q = adversario(p);
  saida.clear();
  const int lim = g.limite_em(b);
  area.outros.inicia(b.lado());
  inunda(area.pilha_grupo, {x, y}, [&](Ponto pt) {
    if (!no_quadrado(lim, pt) || area.outros.contem(pt.x, pt.y)) return false;
    const uint8_t c = b.at(pt.x, pt.y);
    if (c == kVazio || c == q) return false;
    area.outros.marca(pt.x, pt.y);  // cleared in the working board
    saida.push_back(pt);
    return true;
  });
}

Grupo grupo(const Geometria& g, const Tabuleiro& b, int p, int x, int y) {
  Grupo r{b, {}};
  pedras_do_grupo(g, b, p, x, y, r.pedras);
  for (const Ponto& pt : r.pedras) r.depois.set(pt.x, pt.y, kVazio);
  return r;
}

ListaPontos liberdades(const Geometria& g, const Tabuleiro& b, int p, int x, int y) {
  ListaPontos l;
  inunda_liberdades(g, b, p, x, y, &l);
  std::reverse(l.begin(), l.end());
  return l;
}

int num_liberdades(const Geometria& g, const Tabuleiro& b, int p, int x, int y) {
  return inunda_liberdades(g, b, p, x, y, nullptr);
}

bool sem_liberdades(const Geometria& g, const Tabuleiro& b, int p, int x, int y) {
  return !tem_liberdade(g, b, p, x, y);
}

bool tem_liberdade(const Geometria& g, const Tabuleiro& b, int p, int x, int y) {
  // Any liberty will do, so each stone looks at its neighbours before the
  // flood moves on; the order of the visit does not matter here.
  const int lim = g.limite_em(b);
  // These early answers agree with num_liberdades: 0 outside the square or on an opponent's stone,
  // 1 on an empty start.
  if (!no_quadrado(lim, {x, y})) return false;
  const int q = adversario(p);
  const uint8_t inicio = b.at(x, y);
  if (inicio == kVazio) return true;
  if (inicio == q) return false;
  AreaDeTrabalho& area = area_de_trabalho();
  area.visitados.inicia(b.lado());
  auto& pilha = area.pilha;
  pilha.clear();
  area.visitados.marca(x, y);
  pilha.push_back({x, y});
  while (!pilha.empty()) {
    Ponto pt = pilha.back();
    pilha.pop_back();
    for (Ponto v :
         {Ponto{pt.x, pt.y - 1}, Ponto{pt.x, pt.y + 1}, Ponto{pt.x - 1, pt.y}, Ponto{pt.x + 1, pt.y}}) {
      if (!no_quadrado(lim, v)) continue;
      uint8_t c = b.at(v.x, v.y);
      if (c == kVazio) return true;
      if (c == q || area.visitados.contem(v.x, v.y)) continue;
      // Stones are marked when pushed, not when popped, so each enters the stack at most once.
      area.visitados.marca(v.x, v.y);
      pilha.push_back(v);
    }
  }
  return false;
}

}  // namespace korvo
