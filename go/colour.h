#pragma once
// The two colours and the codes a board, a request and a reply carry for a
// point: 0 empty, 1 a white stone, 2 a black stone, 3 and 4 a white or a
// black stone marked dead (or that colour's territory after a count), 5 a
// neutral point. A colour's code is the code of its stone, and a player is
// numbered by it on the wire.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace korvo::go {

enum class Colour : uint8_t { White = 1, Black = 2 };

constexpr Colour otherColour(Colour c) { return c == Colour::Black ? Colour::White : Colour::Black; }

// The codes of a point.
inline constexpr uint8_t kEmptyCode = 0;
inline constexpr uint8_t kWhiteCode = 1;
inline constexpr uint8_t kBlackCode = 2;
inline constexpr uint8_t kDeadWhiteCode = 3;
inline constexpr uint8_t kDeadBlackCode = 4;
inline constexpr uint8_t kNeutralCode = 5;

constexpr int codeOf(Colour c) { return static_cast<int>(c); }
// The colour of a stone's code or a player's number; none for anything else.
constexpr std::optional<Colour> colourOfCode(int code) {
  if (code == kWhiteCode) return Colour::White;
  if (code == kBlackCode) return Colour::Black;
  return std::nullopt;
}

// Where a colour's entry sits in a pair of values kept per colour: black
// first, as it moves first.
constexpr size_t indexOf(Colour c) { return c == Colour::Black ? 0 : 1; }
constexpr Colour colourAtIndex(size_t i) { return i == 0 ? Colour::Black : Colour::White; }

static_assert(codeOf(Colour::White) == kWhiteCode && codeOf(Colour::Black) == kBlackCode);
static_assert(colourAtIndex(indexOf(Colour::White)) == Colour::White);

}  // namespace korvo::go
