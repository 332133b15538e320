#pragma once
// The one judge of a move: bounds, occupied point, captures, suicide and the
// ban on recreating the position before the previous move.

#include <cstdint>
#include <optional>

#include "server/rules/board.h"

namespace korvo {

// Move kinds.
constexpr int64_t kJogar = 1;
constexpr int64_t kPassar = 2;
constexpr int64_t kDesistir = 3;

struct Jogada {
  Tabuleiro novo;          // the position after the move
  ListaPontos capturadas;  // groups left, right, above, below; each in flood order
};

// `jogada_valida`: the position after the move, or no result when it is
// illegal. A pass or a resignation looks at nothing but `cur`.
std::optional<Jogada> jogada_valida(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                    int64_t p, int x, int y, int64_t k);
// `jogada_nao_valida`: true exactly when `jogada_valida` gives no result.
bool jogada_nao_valida(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int64_t p, int x,
                       int y, int64_t k);

// Legality of a stone alone, skipping the capture list; the computer player's
// scans use it where only legality matters.
bool pedra_legal(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int p, int x, int y);

struct Limpeza {
  Tabuleiro tabuleiro;     // the dead neighbouring groups removed
  ListaPontos visitados;   // stones of neighbouring groups found alive
  ListaPontos capturadas;  // stones removed, in capture order
};
// `limpa_pecas_mortas`: board t already holds the new stone at (x, y); removes
// every neighbouring group of q left without liberties.
Limpeza limpa_pecas_mortas(const Geometria& g, const Tabuleiro& t, int q, int x, int y);
// `mata_grupo`: one step of `limpa_pecas_mortas` for neighbour (a, b), given
// the group there and the board without it.
void mata_grupo(const Geometria& g, Limpeza& estado, const Tabuleiro& sem_grupo, const ListaPontos& grupo,
                int q, int a, int b);

// `suicidio`: p's stone at (x, y) would stand in a group without liberties.
bool suicidio(const Geometria& g, const Tabuleiro& b, int p, int x, int y);
bool nao_suicidio(const Geometria& g, const Tabuleiro& b, int p, int x, int y);

}  // namespace korvo
