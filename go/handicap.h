#pragma once
// The fixed handicap points: corners on the third line (the fourth from
// 13 x 13 up), then the centre for an odd count, then the sides.

#include <optional>
#include <vector>

#include "go/point.h"

namespace korvo::go {

inline constexpr int kMinHandicap = 2;

// The most fixed handicap stones a board of side size takes: up to 9 on odd
// sides from 9, up to 4 on even sides and on 7 x 7, none below 7.
int maxHandicap(int size);
// The points of a fixed handicap of `stones` on a board of side size, in
// the order the protocol lists them; no result when that board takes no
// such count.
std::optional<std::vector<Point>> fixedHandicap(int size, int stones);

}  // namespace korvo::go
