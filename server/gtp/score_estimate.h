#pragma once
// The score table's count of a game once its dead stones are off, and the
// text the score commands write.

#include <optional>
#include <string>

#include "server/gtp/game.h"

namespace korvo::gtp_motor {

// The board with `mortas` marked dead as the score table marks them.
Tabuleiro marca_mortas(const Partida& partida, const ListaPontos& mortas);

// White's lead in points once `mortas` are off the board, after komi
// (negative when Black leads): the score table's count, captures plus
// territory; the dead stones taken off are not captures. None when the
// position cannot be counted.
std::optional<double> conta_vantagem_branco(const Partida& partida, const ListaPontos& mortas = {});

// A result as SGF and GTP write it, in plain decimals: "W+6.5", "B+12",
// "0" for a draw; with minDecimals digits after the point at least.
std::string texto_resultado(double vantagem_branco, int minDecimals = 0);

}  // namespace korvo::gtp_motor
