#pragma once
// The 3x3 shapes worth answering near the last move: hane, cuts and edge
// shapes, matched in any rotation or reflection and for either colour.

#include <cstdint>

namespace korvo::mcts {

// Whether the neighbourhood of an empty point (TabuleiroRapido::vizinhanca)
// is one of the shapes.
bool padrao(uint16_t vizinhanca);

}  // namespace korvo::mcts
