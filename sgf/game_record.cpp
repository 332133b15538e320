/*
 * Works out whose turn it is and edits the main line, where setup steps and moves share one
 * ordered list. Positions are given as a number of moves, so setup steps never count but stay with
 * the move they follow.
 */
#include "sgf/game_record.h"

#include <algorithm>

namespace korvo::sgf {

namespace {

constexpr int kFirstHandicap = 2;

}  // namespace

size_t GameRecord::moveCount() const {
  return static_cast<size_t>(std::count_if(steps.begin(), steps.end(),
                                           [](const Step& s) { return std::holds_alternative<Move>(s); }));
}

std::vector<Move> GameRecord::moves() const {
  std::vector<Move> out;
  for (const Step& s : steps)
    if (const Move* m = std::get_if<Move>(&s)) out.push_back(*m);
  return out;
}

Colour GameRecord::colourAfter(size_t moves) const {
  Colour next = handicap >= kFirstHandicap ? Colour::White : Colour::Black;
  size_t played = 0;
  for (const Step& s : steps) {
    if (const Move* m = std::get_if<Move>(&s)) {
      // Stops at the next move, not once the count is reached, so setups in between still apply.
      // For Black, Setup with PL Black, White and `moves` 1, the answer is Black.
      if (played == moves) break;
      ++played;
      next = otherColour(m->colour);
    } else if (const std::optional<Colour>& pl = std::get<Setup>(s).toPlay) {
      next = *pl;
    }
  }
  return next;
}

void GameRecord::setNextColour(Colour colour) {
  if (nextColour() == colour) return;
  // The last step when it sets up stones, else the root's setup before any
  // move, else a step of its own after the last move.
  if (!steps.empty() && std::holds_alternative<Setup>(steps.back()))
    std::get<Setup>(steps.back()).toPlay = colour;
  else if (steps.empty())
    rootSetup().toPlay = colour;
  else
    std::get<Setup>(steps.emplace_back(std::in_place_type<Setup>)).toPlay = colour;
}

// The reference lasts only until the steps change; inserting at the front also shifts every later
// step.
Setup& GameRecord::rootSetup() {
  if (steps.empty() || !std::holds_alternative<Setup>(steps.front())) steps.emplace(steps.begin(), Setup{});
  return std::get<Setup>(steps.front());
}

void GameRecord::keepMoves(size_t moves) {
  size_t played = 0;
  auto end = std::find_if(steps.begin(), steps.end(), [&](const Step& s) {
    // The count rises only on moves. With 0, a leading setup stays; with more moves than exist,
    // nothing is erased.
    return std::holds_alternative<Move>(s) && played++ == moves;
  });
  steps.erase(end, steps.end());
}

}  // namespace korvo::sgf
