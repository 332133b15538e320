#pragma once
// The final score of a marked board: dead stones off, territory counted,
// captures and komi added.

#include <cstdint>
#include <optional>

#include "server/rules/board.h"
#include "server/rules/number.h"
#include "server/rules/store.h"

namespace korvo {

// The eight values of a score, in the order of the reply.
struct Pontuacao {
  Tabuleiro final;
  Numero total_branco, total_preto, capturas_branco, capturas_preto;
  int64_t territorio_branco = 0, territorio_preto = 0, dame = 0;
};

// `pontuacao`: komi counts for White and is added unchanged (an integer komi
// keeps an integer total). No result when the store has no capture counts
// (no new game yet). Reads the store, changes nothing.
std::optional<Pontuacao> pontuacao(const Armazem& armazem, const Geometria& g, const Tabuleiro& b,
                                   const Numero& komi);

}  // namespace korvo
