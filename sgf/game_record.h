#pragma once
// A Go game as a record: the facts of the root node, the main line as steps
// in the file's order (stones set up, moves played) and the counted
// territory. Points are the game's (x, y) from 1, x the column from the left
// and y the row from the top, as the letters of a point name them ("ab" is
// (1, 2)); colours are the game's too.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "go/colour.h"
#include "go/point.h"

namespace korvo::sgf {

using go::Colour;
using go::otherColour;
using go::Point;

// What a game may hold; a file that holds more is read up to the limit.
inline constexpr size_t kMaxMoves = 1500;
inline constexpr size_t kMaxSetupSteps = 1500;
inline constexpr size_t kMaxSetupStones = 100000;  // in all setup steps together

// A property this layer does not decode, kept with its values exactly as
// written between the brackets (escapes included), so it is written back
// unchanged.
struct Property {
  std::string id;
  std::vector<std::string> rawValues;
  bool operator==(const Property&) const = default;
};

struct Move {
  Colour colour = Colour::Black;
  std::optional<Point> point;   // none: a pass
  std::vector<Property> extra;  // the node's other properties
  // Moves that could have been played instead, from this one's colour on:
  // written as a variation beside this node (the reader keeps only the
  // main line).
  std::vector<Move> variation{};
  bool operator==(const Move&) const = default;
};

// Stones put on the board or taken off it without being played (AB, AW,
// AE; no point is in two lists), and the colour it says moves next (PL).
struct Setup {
  std::vector<Point> black{};
  std::vector<Point> white{};
  std::vector<Point> empty{};
  std::optional<Colour> toPlay{};
  std::vector<Property> extra{};  // the node's other properties, when it has no move
  bool operator==(const Setup&) const = default;
};

// One step of the main line: stones set up, or a move.
using Step = std::variant<Setup, Move>;

struct GameRecord {
  static constexpr int kDefaultSize = 19;

  int size = kDefaultSize;
  std::optional<double> komi;
  std::string application;  // AP, as name:version
  std::string date;         // DT
  std::string blackPlayer;  // PB
  std::string whitePlayer;  // PW
  std::string rules;        // RU
  std::string result;       // RE: B+3.5, W+R, 0 ...
  int handicap = 0;         // HA, 0 when absent
  // The main line in order; a first Setup is the root's (handicap stones).
  std::vector<Step> steps;
  // Counted territory, written on the last node.
  std::vector<Point> blackTerritory;  // TB
  std::vector<Point> whiteTerritory;  // TW
  std::vector<Property> rootExtra;    // the root's other properties

  bool operator==(const GameRecord&) const = default;

  size_t moveCount() const;
  // The moves alone, in order.
  std::vector<Move> moves() const;
  // The colour to move once the first `moves` moves and the setup steps
  // that follow them are done: the last PL or the other colour than the
  // last move's, whichever came later; before either, white in a handicap
  // game (HA of 2 or more), else black.
  Colour colourAfter(size_t moves) const;
  Colour nextColour() const { return colourAfter(moveCount()); }
  // Says that `colour` moves next, with a PL only when the steps do not
  // already give it.
  void setNextColour(Colour colour);
  // The first Setup step, made when there is none (stones placed before
  // the first move).
  Setup& rootSetup();
  void addMove(Move move) { steps.emplace_back(std::move(move)); }
  // Keeps the first `moves` moves and the setup steps before the next one.
  void keepMoves(size_t moves);
};

}  // namespace korvo::sgf
