#pragma once
// Writes a GameRecord as one FF[4] game: the root (FF GM CA AP SZ KM DT PB
// PW RU RE HA, the first setup's AB AW AE PL, then kept properties), one
// node per step (a move with B[] or W[] for a pass, or AB AW AE PL) with
// its kept properties, and the counted territory TB TW on the last node; a
// move's variation goes beside it, after the main line's rest.
// Text is written as UTF-8 with "\" and "]" escaped.

#include <string>

#include "sgf/game_record.h"

namespace korvo::sgf {

std::string writeGame(const GameRecord& record);

}  // namespace korvo::sgf
