#pragma once
// Bounds shared by the scoring floods and scans.

#include "server/rules/board.h"

namespace korvo {

// A point may be read when it lies inside the stored size and on the board
// passed; anything else behaves as outside.
inline bool ponto_legivel(const Geometria& g, const Tabuleiro& b, int x, int y) {
  return g.posicao_dentro(x, y) && b.contem(x, y);
}

}  // namespace korvo
