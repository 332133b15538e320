#pragma once
// When levels 7 to 10 resign: the search's win rate, after a full budget,
// below the threshold on several of its own moves in a row, and only once
// the opening is over. Early win rates of the side that moved first are
// low at a full komi, and one gloomy search is not a hopeless game.

#include <cstddef>
#include <optional>

namespace korvo::gtp_motor {

// Own moves in a row that must look hopeless.
constexpr int kDesistenciaSeguidas = 3;

class Desistencia {
 public:
  explicit Desistencia(double limiar) : m_limiar(limiar) {}

  // After the search of the move that follows `lances` moves of the game on
  // a board of side `lado`: true when it is time to resign. `completo` says
  // the search spent its whole budget (a search cut short by the clock
  // proves nothing). A move that is not the one two before the last
  // counted (another game, an undo) starts the count again.
  bool avalia(size_t lances, int lado, bool completo, double vitoria);

 private:
  double m_limiar;
  int m_seguidas = 0;
  std::optional<size_t> m_ultimo;
};

}  // namespace korvo::gtp_motor
