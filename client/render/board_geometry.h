#pragma once
// The sizes of the board models every drawing, picking and asset step
// agrees on, in model units.

namespace korvo::render {

// Distance between the outer lines, for every board size.
constexpr float kGridWidth = 1.544957f;
// Height of the playing surface above the floor (y = 0), where stones rest
// and the spot lights stand.
constexpr float kBoardHeight = 0.475594f;

}  // namespace korvo::render
