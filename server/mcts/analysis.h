#pragma once
// What the search has learned, read from the tree while it grows or after.

#include <atomic>
#include <vector>

#include "server/mcts/fast_board.h"
#include "server/mcts/search_results.h"
#include "server/mcts/tree.h"

namespace korvo::mcts {

// The pieces of a search the analysis reads.
struct Leitura {
  const TabuleiroRapido& tabuleiro;
  int vez;
  double komi;
  const No& raiz;
  const std::vector<std::vector<std::atomic<int32_t>>>& posse;  // per thread, lado*lado sums of owners
  const std::atomic<int64_t>& playouts;
};

// Candidates by visits (most first, pass included), ownership averaged over
// the playouts, and the best candidate's win rate and margin as the root's.
Analise analisa(const Leitura& l);

}  // namespace korvo::mcts
