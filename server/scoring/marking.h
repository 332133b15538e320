#pragma once
// Dead marks at the end of a game: the players toggle whole chains between
// alive and dead, and the count first takes every marked stone off.

#include <cstdint>
#include <optional>

#include "server/rules/board.h"

namespace korvo {

// `vivo_morto`: 1 <-> 3 and 2 <-> 4; no result for any other code.
std::optional<uint8_t> vivo_morto(uint8_t codigo);

// `marca`: toggles the chain of equal codes at (x, y). The board comes back
// unchanged for an empty point or one outside; no result for a code without
// a toggle (dame).
std::optional<Tabuleiro> marca(const Geometria& g, const Tabuleiro& b, int x, int y);

// `limpa_mortos_fim_jogo`: every marked stone (3 or 4) becomes empty. The
// stones removed are not captures.
Tabuleiro limpa_mortos_fim_jogo(const Geometria& g, const Tabuleiro& b);

}  // namespace korvo
