#pragma once
// Tools shared by the floods: a visited set that is cleared in O(1) and an
// explicit stack, so that no board from the network can overflow the call
// stack. Pushing the four neighbours in reverse order and testing a point
// when it is popped visits points in the order of the recursive
// description: (x, y-1), (x, y+1), (x-1, y), (x+1, y).

#include <cstdint>
#include <vector>

#include "server/rules/board.h"

namespace korvo {

class Visitados {
 public:
  // Starts a new, empty set for boards of side `lado`.
  void inicia(int lado);
  bool contem(int x, int y) const { return m_marca[indice(x, y)] == m_geracao; }
  void marca(int x, int y) { m_marca[indice(x, y)] = m_geracao; }

 private:
  size_t indice(int x, int y) const { return static_cast<size_t>(y - 1) * m_lado + (x - 1); }
  std::vector<uint32_t> m_marca;
  uint32_t m_geracao = 0;
  int m_lado = 0;
};

// True when p lies in the square 1..lim; floods bound themselves by the
// smaller of the stored size and the side of the board they read.
inline bool no_quadrado(int lim, Ponto p) { return p.x >= 1 && p.y >= 1 && p.x <= lim && p.y <= lim; }

// Pushes the neighbours of p so that they pop in flood order.
inline void empilha_vizinhos(std::vector<Ponto>& pilha, Ponto p) {
  pilha.push_back({p.x + 1, p.y});
  pilha.push_back({p.x - 1, p.y});
  pilha.push_back({p.x, p.y + 1});
  pilha.push_back({p.x, p.y - 1});
}

// The flood from `inicio` on the explicit stack `pilha`: every popped point
// is offered to `entra`, and the neighbours of those it enters (returns
// true) are pushed. `entra` bounds the flood and keeps it from entering a
// point twice.
template <typename Entra>
void inunda(std::vector<Ponto>& pilha, Ponto inicio, Entra entra) {
  pilha.clear();
  pilha.push_back(inicio);
  while (!pilha.empty()) {
    const Ponto p = pilha.back();
    pilha.pop_back();
    if (entra(p)) empilha_vizinhos(pilha, p);
  }
}

// Scratch space for the floods of one thread, reused to avoid allocation.
struct AreaDeTrabalho {
  Visitados visitados;  // liberty and empty-region floods
  Visitados outros;     // group floods
  std::vector<Ponto> pilha;
  std::vector<Ponto> pilha_grupo;
};
AreaDeTrabalho& area_de_trabalho();

}  // namespace korvo
