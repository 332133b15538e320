#pragma once
// Levels 7 to 10: the tree search as korvo_gtp's computer player, each
// level a budget of playouts per move with a time cap, so that a level
// plays the same moves on any number of cores, only more slowly on fewer;
// and the judgement of a position from the search's ownership, for every
// level's final_status_list and final_score.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "go/levels.h"
#include "server/gtp/game.h"
#include "server/gtp/resignation.h"
#include "server/mcts/search.h"

namespace korvo::gtp_motor {

constexpr int kNivelForteMinimo = go::kSearchLevels.first;
constexpr int kNivelForteMaximo = go::kSearchLevels.last;
constexpr double kLimiarDesistencia = 0.05;

struct OpcoesForte {
  int threads = 0;  // 0: every core
  uint64_t semente = 1;
  bool desiste = true;
  // Resigns when the win rate after a full budget is below this on a few
  // moves in a row past the opening (server/gtp/resignation.h).
  double limiar = kLimiarDesistencia;
  // Every budget (the levels' and the judgement's) times this, at least one
  // playout: below 1 for sessions that must stay fast, as the fuzzer's.
  double escala = 1;
};

// The budget of a level (7 to 10) on a board of side lado, times escala.
mcts::Orcamento orcamento(int nivel, int lado, double escala = 1);

struct Escolha {
  Lance lance;
  bool desiste = false;
};

using Progresso = std::function<void(const mcts::Analise&)>;

class Forte {
 public:
  explicit Forte(const OpcoesForte& o);

  // Sets the search to the game with `vez` to move; false when the search
  // refuses the game.
  bool posiciona(const Partida& p, int vez);
  // The move for cor at `nivel` (the budget), thinking at most `limite`
  // seconds when given. With `limpeza` it passes only when no stone of the
  // other colour is left dead on the board, and never resigns. Progress
  // goes to `progresso` about every `intervalo` seconds.
  Escolha escolhe(const Partida& p, int cor, int nivel, std::optional<double> limite, bool limpeza,
                  const Progresso& progresso = {}, double intervalo = 0);
  mcts::Busca& busca() { return m_busca; }

  // The status of every stone of the position as it stands, from a search
  // of its own on one thread: the same game and seed, the same answer.
  const mcts::Julgamento& julga(const Partida& p);

 private:
  OpcoesForte m_opcoes;
  Desistencia m_desistencia;
  mcts::Busca m_busca;
  mcts::Busca m_juiz;
  struct Posicao {
    Tabuleiro inicio;
    std::vector<mcts::Lance> lances;
    double komi = 0;
    friend bool operator==(const Posicao&, const Posicao&) = default;
  };
  std::optional<Posicao> m_julgada;
  mcts::Julgamento m_julgamento;
};

}  // namespace korvo::gtp_motor
