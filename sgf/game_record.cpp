/*
 * Works out whose turn it is; a handicap alone leaves Black first.
 */
#include "sgf/game_record.h"

namespace korvo::sgf {

Colour GameRecord::nextColour() const {
  if (!moves.empty()) return otherColour(moves.back().colour);
  return toPlay.value_or(Colour::Black);
}

}  // namespace korvo::sgf
