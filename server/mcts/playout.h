#pragma once
// Playouts: from a position, both sides play until two passes (or a bound on
// length) by a policy that captures, escapes atari and answers shapes near
// the last move before playing at random; no side fills its own true eye.
// The end is counted by area.

#include <cstdint>
#include <vector>

#include "server/mcts/fast_board.h"
#include "server/mcts/random.h"

namespace korvo::mcts {

struct Registro {
  uint16_t ponto;  // kPasse for a pass
  uint8_t cor;
};

// The state a playout starts from besides the board.
struct Estado {
  int vez = kPreto;
  int ultimo = kPasse;  // the last move's point, kPasse after a pass or at the start
  int passes = 0;       // passes in a row just before
  // Black's passes minus white's since the start. The territory count of a
  // game is its area count plus this, less the setup stones (black's minus
  // white's), less one for black when black had the last extra turn; so a
  // move in one's own territory after the opponent's pass costs a point
  // where a pass costs none. Playouts, which fill their own territory,
  // leave it alone.
  int passes_a_mais = 0;
};

// The policy's move for `cor`, kPasse when it finds none.
int lance_da_politica(const TabuleiroRapido& b, int cor, int ultimo, Aleatorio& rng);

// Plays b out from e, appending the moves to *lances, and returns black's
// area minus white's; dono receives each point's owner at the end.
int joga_ate_o_fim(TabuleiroRapido& b, Estado e, Aleatorio& rng, std::vector<Registro>* lances, int8_t* dono);

}  // namespace korvo::mcts
