#pragma once
// The computer player's decision for one request: the pass check, the level
// table and the console trace of the chosen move.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "go/levels.h"
#include "server/ai/generators.h"
#include "server/ai/random.h"
#include "server/ai/weak_groups.h"
#include "server/rules/board.h"
#include "server/rules/number.h"
#include "server/rules/store.h"

namespace korvo {

// The computer player's levels.
constexpr int kNivelMinimo = go::kPlayerLevels.first;
constexpr int kNivelMaximo = go::kPlayerLevels.last;

struct EscolhaComputador {
  int x = 0;
  int y = 0;
  int64_t tipo = 2;  // 1 = stone at (x, y), 2 = pass
  friend bool operator==(const EscolhaComputador&, const EscolhaComputador&) = default;
};

// The computer's move for cor, traced on `traco`. No result (and no trace)
// when a stored fact it needs is absent or cor is not 1 or 2.
std::optional<EscolhaComputador> pede_jogada(const Armazem& armazem, const std::optional<Geometria>& g,
                                             const Tabuleiro& prev, const Tabuleiro& cur, int64_t cor,
                                             Aleatorio& aleatorio, std::ostream& traco);

// The point the level chooses, or none; a level that is not a whole number
// from 1 to 6 chooses none.
std::optional<Ponto> pede_jogada_ia(const Numero& nivel, const Geometria& g, const Tabuleiro& prev,
                                    const Tabuleiro& cur, int cor, Aleatorio& aleatorio);

// True when cor has captured strictly more than its opponent; no result when
// a count is absent or cor is not 1 or 2.
std::optional<bool> benefico_passar(const Armazem& armazem, int64_t cor);

// The trace's point line: the column letter ('A' + x - 1, UTF-8 encoded)
// followed by the row number.
std::string coluna_linha(Ponto p);

}  // namespace korvo
