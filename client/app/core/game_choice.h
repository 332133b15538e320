#pragma once
// Choosing the game on the game screen after Options: the board, the
// handicap stones Black sets up and the komi, one of the usual ones or one
// typed in half points. GL-free.

#include <array>
#include <string>
#include <string_view>

#include "client/app/core/komi_entry.h"
#include "client/app/core/labels.h"

namespace korvo::app {

struct ClientState;

// The boards the screen offers, and the usual komis in half points.
inline constexpr std::array<int, 3> kBoardSizes = {9, 13, 19};
inline constexpr std::array<int, 4> kKomiChoices = {1, 11, 13, 15};
constexpr bool offeredBoardSize(int n) { return n == 9 || n == 13 || n == 19; }

// A key on the game screen, for the komi row: digits, signs and Backspace
// type, Return takes the komi typed, Escape drops it. A komi that does not
// read, is off the half-point steps or lies outside -50..50 is refused in
// place: it stays typed and state.komiRefused says so. False for other
// keys, or Escape with nothing typed.
bool komiKey(unsigned char key, ClientState& state);

// The board chosen; a handicap the board cannot take becomes the most it
// takes.
void chooseBoard(ClientState& state, int size);
// Handicap stones (0 for none). A handicap game starts at the handicap
// komi and an even one at the usual komi, unless another komi was chosen.
void chooseHandicap(ClientState& state, int stones);
void chooseKomi(ClientState& state, int halfPoints);

// The komi as the menu writes it, kept for the run so menu items may
// point at it; the komi being typed with a cursor after it.
const Label& komiLabel(int halfPoints);
// Any text made at run time, kept the same way.
const Label& keptMenuLabel(const std::string& text);
const Label& typedKomiLabel(std::string_view typed);

}  // namespace korvo::app
