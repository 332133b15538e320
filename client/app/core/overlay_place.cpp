/*
 * Computes where each overlay's origin falls in the window and how many pixels one layout unit
 * takes. Each place function derives its anchor and scale from the same overlayScale, so the
 * blocks shrink and grow together. Window pixels count from the lower left, so distances from the
 * top are subtracted from the height.
 */
#include "client/app/core/overlay_place.h"

#include <algorithm>

namespace korvo::app {

namespace {
constexpr float kTop = 64;
constexpr float kHudRight = 110;
constexpr float kButtonTop = 192;
constexpr float kHudScale = 0.8f;
constexpr float kTableInset = 16;
constexpr float kTableScale = 0.5f;
}  // namespace

// The tighter side decides: 1600 x 600 gives min(1, 2) = 1, and 400 x 600 gives min(1, 0.5) = 0.5.
// A window without area gives 1, which keeps the scale usable as a divisor.
float overlayScale(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  return std::min(static_cast<float>(height) / kLayoutHeight, static_cast<float>(width) / kLayoutWidth);
}

Rect Rect::joined(const Rect& other) const {
  return Rect{std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
              std::max(top, other.top)};
}

Rect Rect::grown(float margin) const {
  return Rect{left - margin, bottom - margin, right + margin, top + margin};
}

// Shared edges count as inside, so a rectangle contains itself.
bool Rect::contains(const Rect& other) const {
  return other.left >= left && other.right <= right && other.bottom >= bottom && other.top <= top;
}

Rect OverlayPlace::toPixels(const Rect& units) const {
  return Rect{x + units.left * scale, y + units.bottom * scale, x + units.right * scale,
              y + units.top * scale};
}

OverlayPlace menuPlace(int width, int height) {
  const float u = overlayScale(width, height);
  return OverlayPlace{static_cast<float>(width) / 2, static_cast<float>(height) - kTop * u, u};
}

// At 800 x 600 the origin is (690, 536) with a scale of 0.8.
OverlayPlace hudPlace(int width, int height) {
  const float u = overlayScale(width, height);
  return OverlayPlace{static_cast<float>(width) - kHudRight * u, static_cast<float>(height) - kTop * u,
                      kHudScale * u};
}

OverlayPlace buttonPlace(int width, int height) {
  const float u = overlayScale(width, height);
  return OverlayPlace{static_cast<float>(width), static_cast<float>(height) - kButtonTop * u, u};
}

OverlayPlace scoreTablePlace(int width, int height) {
  const float u = overlayScale(width, height);
  return OverlayPlace{kTableInset * u, static_cast<float>(height) - kTableInset * u, kTableScale * u};
}

}  // namespace korvo::app
