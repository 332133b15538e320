#pragma once
// The search tree shared by the threads. A node holds the move that led to
// it and its statistics for the colour that played it; its children are one
// array, published once whole. Visits count at once on the way down (the
// virtual loss that spreads the threads), wins on the way back.

#include <atomic>
#include <cstdint>
#include <vector>

#include "server/mcts/fast_board.h"
#include "server/mcts/playout.h"

namespace korvo::mcts {

struct No {
  uint16_t ponto = kPasse;
  uint8_t cor = 0;
  std::atomic<uint8_t> estado{0};  // kFolha, kExpandindo, kExpandido
  uint16_t n_filhos = 0;
  float prior_visitas = 0;
  float prior_vitorias = 0;
  std::atomic<int32_t> visitas{0};
  std::atomic<float> vitorias{0};
  std::atomic<int32_t> amaf_visitas{0};
  std::atomic<float> amaf_vitorias{0};
  std::atomic<float> soma_saldo{0};  // black's final margin, summed over visits
  No* filhos = nullptr;

  bool expandido() const { return estado.load(std::memory_order_acquire) == kExpandido; }
  static constexpr uint8_t kFolha = 0;
  static constexpr uint8_t kExpandindo = 1;
  static constexpr uint8_t kExpandido = 2;
};

// Gives `no` its children: every legal move of e.vez on b but filling an
// own eye, and the pass, each with its prior. False when another thread is
// at it or already did it. `nos` counts the nodes made.
bool expande(No& no, const TabuleiroRapido& b, const Estado& e, std::atomic<int64_t>& nos);

// The child to visit: RAVE blended with the node's own win rate, priors
// counted as visits, and a small exploration term.
No* seleciona(const No& no);

// Frees the children of `no`, deep, without recursion; returns how many nodes went.
int64_t libera(No& no);

// Moves the statistics and children of `origem` into an empty `destino`.
void transfere(No& destino, No& origem);

// Updates the statistics after a playout: `caminho` from the root, `lances`
// the moves after the root (the tree's, then the playout's), black's margin.
// `primeiro` is scratch space of kPontosMaximo bytes.
void atualiza(const std::vector<No*>& caminho, const std::vector<Registro>& lances, float saldo,
              uint8_t* primeiro);

}  // namespace korvo::mcts
