#pragma once
// Which model of a pair (full and low detail) to draw: the low one only
// while the view moves, and only where each copy covers few pixels, so a
// picture that stands still is always drawn in full detail.

#include <array>
#include <cstdint>
#include <span>

#include "client/render/view_volume.h"

namespace korvo::render {

enum class Detail : std::uint8_t { Full, Low };

// The most pixels across the low-detail model may cover.
constexpr float kLowDetailLargestPixels = 48.0f;

// Pixels across the largest of spheres of `diameter` centred at `centres`
// (model coordinates) under these matrices in a viewport `viewportHeight`
// pixels tall; a sphere that reaches the eye's plane counts as infinitely
// large.
float largestProjectedDiameter(const Matrix4& modelview, const Matrix4& projection, int viewportHeight,
                               std::span<const std::array<float, 3>> centres, float diameter);

// Low only while the view moves and the largest copy stays within
// kLowDetailLargestPixels.
Detail detailFor(bool viewMoving, float largestPixels);

}  // namespace korvo::render
