#pragma once
// What a search gives (search.h): moves, the root's candidates with what
// was learned of them, the ownership, and the judgement of a finished
// position read from an ownership. The search's own parts (analysis.h,
// judgement.h) build these without the search itself.

#include <cstdint>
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

// The judgement of a finished position from an ownership (Analise::posse).
struct Julgamento {
  ListaPontos mortas;  // stones of chains the other colour owns
  ListaPontos vivas;   // stones of chains their own colour owns
  ListaPontos seki;    // living stones sharing a liberty neither side owns
};
Julgamento julga_pedras(const Tabuleiro& t, const std::vector<double>& posse);

}  // namespace korvo::mcts
