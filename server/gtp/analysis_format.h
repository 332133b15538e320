#pragma once
// The live analysis lines front ends read: the arguments of lz-analyze and
// kata-analyze (and their genmove forms), and one line of "info" groups for
// an analysis of the search.

#include <optional>
#include <string>
#include <vector>

#include "server/mcts/search.h"

namespace korvo::gtp_motor {

// The default time between two lines, when the controller names none.
constexpr double kIntervaloAnalise = 1.0;

struct PedidoAnalise {
  bool kata = false;                     // kata-analyze keys and values, else lz-analyze's
  std::optional<int> cor;                // the side to analyse; the side to move when absent
  double intervalo = kIntervaloAnalise;  // seconds between lines
  int maximo = 0;                        // at most this many candidates (0: all)
  bool posse = false;                    // kata: end each line with the ownership
};

// Reads `[colour] [interval] [interval N] [minmoves N] [maxmoves N]` and,
// for kata, `[ownership true|false]`; the interval is in centiseconds. No
// result, with the failure's text in `erro`, for anything else.
std::optional<PedidoAnalise> le_pedido(const std::vector<std::string>& args, bool kata, std::string& erro);

// One line ("info move ... pv ..." groups, then "ownership ..." when asked),
// without its LF, for an analysis of a board of side `lado` with `vez` to
// move. Candidates without visits are left out.
std::string linha_analise(const mcts::Analise& a, const PedidoAnalise& p, int lado, int vez);

}  // namespace korvo::gtp_motor
