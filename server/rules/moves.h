#pragma once
// The one judge of a move: bounds, occupied point, captures, suicide and the
// ban on recreating the position before the previous move.

#include <cstdint>
#include <optional>

#include "go/move.h"
#include "server/rules/board.h"

namespace korvo {

// Move kinds.
constexpr int64_t kJogar = 1;
constexpr int64_t kPassar = 2;
constexpr int64_t kDesistir = 3;
static_assert(kJogar == go::kStoneMove && kPassar == go::kPassMove && kDesistir == go::kResignMove);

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

// `suicidio`: p's stone at (x, y) would stand in a group without liberties.
bool suicidio(const Geometria& g, const Tabuleiro& b, int p, int x, int y);
bool nao_suicidio(const Geometria& g, const Tabuleiro& b, int p, int x, int y);

}  // namespace korvo
