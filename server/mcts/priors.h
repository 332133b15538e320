#pragma once
// Prior knowledge given to a new node, as visits already won or lost:
// captures, escapes from atari, 3x3 shapes and nearness to the last move
// count for a move; self-atari and a lonely first line count against it.

#include "server/mcts/fast_board.h"
#include "server/mcts/playout.h"

namespace korvo::mcts {

struct Prior {
  float visitas = 0;
  float vitorias = 0;
};

// The prior of e.vez playing p (a legal point, or kPasse) in state e.
Prior conhecimento(const TabuleiroRapido& b, const Estado& e, int p);

}  // namespace korvo::mcts
