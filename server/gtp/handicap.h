#pragma once
// The fixed handicap points of the protocol: corners on the third line (the
// fourth from 13 x 13 up), then the centre for an odd count, then the sides.

#include <optional>
#include <vector>

#include "gtp/vertex.h"

namespace korvo::gtp_motor {

constexpr int kHandicapMinimo = 2;

// The n points of a fixed handicap on a board of side lado; no result when
// that board takes no such count (up to 9 on odd sides from 9, up to 4 on
// even sides and on 7 x 7, none below 7).
std::optional<std::vector<gtp::Vertex>> handicap_fixo(int lado, int n);
// The most fixed handicap stones a board of side lado takes.
int handicap_maximo(int lado);

}  // namespace korvo::gtp_motor
