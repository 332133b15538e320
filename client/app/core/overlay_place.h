#pragma once
// Where the 2D overlays land in the window. They are laid out in units for
// an 800 x 600 window (one unit one pixel there); any other window draws
// them scaled by its height, or by its width where that leaves less room,
// about the same anchors, so that a small window still shows and picks
// everything.

namespace korvo::app {

constexpr float kLayoutWidth = 800;
constexpr float kLayoutHeight = 600;

// Pixels per layout unit for a window of this size (1 at 800 x 600).
float overlayScale(int width, int height);

// A rectangle, in layout units or in window pixels from the lower left.
struct Rect {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  // The smallest rectangle holding both.
  Rect joined(const Rect& other) const;
  Rect grown(float margin) const;
  bool contains(const Rect& other) const;
};

// The pixel at which a block's layout origin sits, and its units' size:
// pixel = origin + unit x scale.
struct OverlayPlace {
  float x = 0;
  float y = 0;
  float scale = 1;
  Rect toPixels(const Rect& units) const;
};

// The menu: (width / 2, 64 units below the top).
OverlayPlace menuPlace(int width, int height);
// The in-game HUD: 110 units left of the right edge, 64 below the top, its
// units 0.8 of the menu's.
OverlayPlace hudPlace(int width, int height);
// The HUD buttons: the right edge, 192 units below the top.
OverlayPlace buttonPlace(int width, int height);
// The score table: 16 units in from the top left corner, its units half
// the menu's.
OverlayPlace scoreTablePlace(int width, int height);

// One glyph cell of a font, in its own units.
struct GlyphBox {
  float width = 32;
  float height = 32;
  float advance = 25;
};

// Dark panels behind text blocks: black at this opacity, this far around.
constexpr float kPanelAlpha = 0.6f;
constexpr float kPanelMargin = 16;

}  // namespace korvo::app
