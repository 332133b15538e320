#pragma once
// Small drawing steps shared by the HUD and menu sources. The orange font
// (or whichever font is meant) must be selected.

#include <array>
#include <cstdint>

#include "client/app/core/hud_layout.h"
#include "client/app/core/labels.h"
#include "client/app/core/menu_layout.h"
#include "client/app/core/overlay_place.h"

namespace korvo::render {
class BitmapFont;
}

namespace korvo::app {

void setColour(Tint tint);
// (p, 1, p): the pulsing green of the side to move and of the winner.
void setPulseColour(float pulse);
// Draws a text from (x, y), scaled about its start; the pen is kept.
void drawLabelAt(const Label& text, float x, float y, float scale = 1.0f);
// Draws one cell at (x, y); the pen is kept.
void drawCellAt(uint8_t cell, float x, float y);
// Draws each cell of a row at its x, at height y.
void drawCells(const ClockCells& row, float y);
// A translucent black rectangle behind text, in the current units; the
// colour is left for the caller to set again.
void drawPanel(const Rect& r, float alpha = kPanelAlpha);
// A rectangle of one colour, in the current units; `content` tells it apart
// among the overlay's items (drawn_area_gl.h).
void drawBox(const Rect& r, const std::array<float, 4>& rgba, std::uint64_t content);
// One glyph cell of `font`, whose pen moves by `advance`.
GlyphBox glyphBoxOf(const render::BitmapFont& font, float advance);

}  // namespace korvo::app
