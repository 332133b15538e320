#pragma once
// The Monte Carlo tree search player: a game is set with `posiciona`, then
// `pensa` searches it for a budget of playouts (with a time cap) over a tree
// shared by all threads, and `escolhe` names the move to play. The tree is
// kept between calls while the game goes on.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "server/mcts/search_results.h"
#include "server/rules/board.h"

namespace korvo::mcts {

// The search stops at whichever comes first; segundos <= 0 sets no time cap.
struct Orcamento {
  int64_t playouts = 1000;
  double segundos = 0;
};

struct Config {
  int threads = 0;  // 0: every core
  uint64_t semente = 1;
};

class Arvore;

class Busca {
 public:
  explicit Busca(Config c);
  ~Busca();
  Busca(const Busca&) = delete;
  Busca& operator=(const Busca&) = delete;

  // The game so far: the start position (setup stones in server codes, any
  // other code read as empty), the moves since, the side to move and the
  // komi. Keeps the tree when the new game extends the old one. False for an
  // illegal sequence (the search then keeps its previous game). A game that
  // already ended with two passes is searched as if play went on, which is
  // what the ownership of a finished game needs.
  bool posiciona(const Tabuleiro& inicio, const std::vector<Lance>& lances, int vez, double komi);

  // Searches until the budget or *parar; calls progresso(analise) about
  // every `intervalo` seconds (0: never) from the calling thread.
  Analise pensa(const Orcamento& o, const std::atomic<bool>* parar = nullptr,
                const std::function<void(const Analise&)>& progresso = {}, double intervalo = 0);

  // The move to play after pensa: most visits. A pass only when it does
  // not lose: when it has the most visits and wins, or when the opponent
  // has just passed and passing wins. Resignation is the caller's, from
  // a.vitoria (the best move's win rate). With `limpeza` (the clean-up
  // phase after a disputed end) it never passes while a stone of the
  // opponent's that the ownership calls dead stands on the board.
  Lance escolhe(const Analise& a, bool limpeza = false) const;

  // Forgets the tree.
  void limpa();

 private:
  std::unique_ptr<Arvore> m_arvore;
};

}  // namespace korvo::mcts
