#pragma once
// What korvo_gtp expects the game's result to be: estimate_score's answer,
// and the text both score commands write.

#include <optional>
#include <string>

#include "server/gtp/game.h"

namespace korvo::gtp_motor {

// White's lead in points on the board as it stands, after komi (negative
// when Black leads): the score table's count, captures plus territory, with
// no stone judged dead. None when the position cannot be counted.
std::optional<double> conta_vantagem_branco(const Partida& partida);

// White's expected lead at the game's end, as conta_vantagem_branco gives
// it: Korvo's count of the board as it stands.
std::optional<double> estima_vantagem_branco(const Partida& partida);

// A result as SGF and GTP write it, in plain decimals: "W+6.5", "B+12",
// "0" for a draw; with minDecimals digits after the point at least.
std::string texto_resultado(double vantagem_branco, int minDecimals = 0);

}  // namespace korvo::gtp_motor
