#pragma once
// Sizes the client's drawing code assumes of the models, in model units.

#include "client/render/board_geometry.h"

namespace korvo::assetgen {

using render::kBoardHeight;
using render::kGridWidth;
// The grid lines and star points lie this far above the wood they are
// printed on, so the depth test never mixes the two.
constexpr float kInkLift = 0.0005f;
// Stone diameter as a fraction of the line spacing; neighbours never touch.
constexpr float kStoneDiameter = 0.94f;
// Stone thickness as a fraction of its diameter.
constexpr float kStoneThickness = 0.42f;
// Height of the flame point above a lantern's origin.
constexpr float kFlameHeight = 1.0f;
// Radii of the universe scene's spheres.
constexpr float kEarthRadius = 1.0f;
constexpr float kMoonRadius = 0.27f;

// Half the side of the board block for an N-line board: the grid plus a
// margin wide enough for a stone on the outer line.
constexpr float boardHalfSide(int lines) {
  const float spacing = kGridWidth / static_cast<float>(lines - 1);
  const float margin = spacing * 0.6f > 0.06f ? spacing * 0.6f : 0.06f;
  return kGridWidth / 2 + margin;
}

}  // namespace korvo::assetgen
