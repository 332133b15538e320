#pragma once
// A Go game as a record: the facts of the root node, the setup stones, the
// moves of the main line and the counted territory. Points are (x, y) from
// 1, x the column from the left and y the row from the top, as the letters
// of a point name them ("ab" is (1, 2)).

#include <optional>
#include <string>
#include <vector>

namespace korvo::sgf {

enum class Colour { Black, White };

constexpr Colour otherColour(Colour c) { return c == Colour::Black ? Colour::White : Colour::Black; }

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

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
  bool operator==(const Move&) const = default;
};

struct GameRecord {
  static constexpr int kDefaultSize = 19;

  int size = kDefaultSize;
  std::optional<double> komi;
  std::string application;        // AP, as name:version
  std::string date;               // DT
  std::string blackPlayer;        // PB
  std::string whitePlayer;        // PW
  std::string rules;              // RU
  std::string result;             // RE: B+3.5, W+R, 0 ...
  int handicap = 0;               // HA, 0 when absent
  std::vector<Point> blackSetup;  // AB
  std::vector<Point> whiteSetup;  // AW
  std::optional<Colour> toPlay;   // PL
  std::vector<Move> moves;        // the main line, first move first
  // Counted territory, written on the last node.
  std::vector<Point> blackTerritory;  // TB
  std::vector<Point> whiteTerritory;  // TW
  std::vector<Property> rootExtra;    // the root's other properties

  bool operator==(const GameRecord&) const = default;
};

}  // namespace korvo::sgf
