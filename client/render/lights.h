#pragma once

#include <array>

#include "client/render/board_geometry.h"

namespace korvo::render {

using LightVector = std::array<float, 4>;

// Light 0 above the board in the game scene (and on the first menu screen,
// in eye coordinates).
constexpr LightVector kLight0AboveBoard{0, 2 * kBoardHeight, 0, 1};
// Light 0 on the other menu screens and in the menu during a game.
constexpr LightVector kLight0Menu{0, 0, -2.5f, 1};
constexpr LightVector kLight1Position{10, kBoardHeight, 5, 1};
constexpr std::array<float, 3> kLight1SpotDirection{-0.5f, 0, -0.5f};
constexpr LightVector kLight2Position{-10, kBoardHeight, -5, 1};
constexpr std::array<float, 3> kLight2SpotDirection{0.5f, 0, 0.5f};

// Colours, attenuations and spot shapes of the three lights; switches them on.
void setupLights();

// Places light 0 at `position` under the current modelview matrix.
void placeLight0(const LightVector& position);

// Places the two spot lights and their directions under the current modelview.
void placeSpotLights();

}  // namespace korvo::render
