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

#include "server/rules/board.h"

namespace korvo::mcts {

// A move: cor is kPreto or kBranco; the point counts only when passa is false.
struct Lance {
  int cor = kPreto;
  bool passa = false;
  Ponto ponto;
  friend bool operator==(const Lance&, const Lance&) = default;
};

// The search stops at whichever comes first; segundos <= 0 sets no time cap.
struct Orcamento {
  int64_t playouts = 1000;
  double segundos = 0;
};

struct Config {
  int threads = 0;  // 0: every core
  uint64_t semente = 1;
};

// One move the root considered, with what the search learned of it.
struct Candidato {
  Lance lance;
  int64_t visitas = 0;
  double vitoria = 0.5;         // 0..1, for the side to move
  double vantagem = 0;          // points ahead, for the side to move
  double prior = 0;             // 0..1, the share of prior knowledge this move got
  double lcb = 0;               // lower confidence bound of vitoria
  std::vector<Lance> variante;  // the move itself first
};

struct Analise {
  std::vector<Candidato> candidatos;  // best first
  std::vector<double> posse;          // lado*lado in scan order (row 1 first): +1 black .. -1 white
  double vitoria = 0.5;               // root, for the side to move
  double vantagem = 0;                // root, points for the side to move
  int64_t playouts = 0;               // playouts of this call to pensa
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

// The judgement of a finished position from an ownership (Analise::posse).
struct Julgamento {
  ListaPontos mortas;  // stones of chains the other colour owns
  ListaPontos vivas;   // stones of chains their own colour owns
  ListaPontos seki;    // living stones sharing a liberty neither side owns
};
Julgamento julga_pedras(const Tabuleiro& t, const std::vector<double>& posse);

}  // namespace korvo::mcts
