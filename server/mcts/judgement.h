#pragma once
// Dead, living and seki chains of a position, read from an ownership.

#include <vector>

#include "server/mcts/fast_board.h"
#include "server/mcts/search_results.h"

namespace korvo::mcts {

// julga_pedras over the search's own board.
Julgamento julga(const TabuleiroRapido& b, const std::vector<double>& posse);
// Whether a chain of `cor` is dead by the ownership.
bool ha_mortas(const TabuleiroRapido& b, const std::vector<double>& posse, int cor);

}  // namespace korvo::mcts
