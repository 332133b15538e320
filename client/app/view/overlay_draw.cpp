/*
 * Draws the 2D layer over the game view and holds the small drawing steps that its HUD code builds
 * on. drawGameOverlay puts its drawing between beginOverlay and endOverlay, and the text helpers
 * count on that state: pixel units, texturing on and a font selected. They move the pen inside a
 * pushed matrix, so callers get it back unchanged. Colour is not saved, so it stays in force until
 * something sets it again.
 */
#include <GL/gl.h>

#include "client/app/core/hud_line.h"
#include "client/app/core/labels.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/render/app_window.h"
#include "client/render/bitmap_font.h"
#include "client/render/drawn_area_gl.h"

namespace korvo::app {

void beginOverlay(const render::AppWindow& window, const render::BitmapFont& orange) {
  window.beginOverlay2D();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  orange.select(0);
}

void endOverlay(const render::AppWindow& window) {
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // The program's default: additive blending for sparks and flames.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  window.endOverlay2D();
}

void drawNumber(int value, float x, float y) {
  const NumberGlyphs digits = numberGlyphs(value);
  glPushMatrix();
  glTranslatef(x + digits.offset(), y, 0);
  render::drawText(digits.data(), digits.count());
  glPopMatrix();
}

void drawButton(int name, int cell, float x, float y, int pickedName) {
  // A name of 0 would equal a pickedName that means nothing is pointed at and so look hovered all
  // the time; buttons therefore need nonzero names.
  const uint8_t code = static_cast<uint8_t>(name == pickedName ? cell + 1 : cell);
  // OpenGL ignores this outside selection mode, which lets the same code serve drawing and
  // picking. In selection mode the name stack must already hold an entry to replace, and the call
  // must come before the glyph is drawn.
  glLoadName(static_cast<GLuint>(name));
  glPushMatrix();
  glTranslatef(x, y, 0);
  render::drawText(&code, 1);
  glPopMatrix();
}

void drawWaitingLabel() {
  setColour(Tint::Red);
  drawLabelAt(labels::kWaiting, 10, 10);
}

// Small enough for the longest notice to fit the narrowest window.
constexpr float kNoticeScale = 0.75f;

void drawFileNotice(const OverlayFrame& frame) {
  const ClientState& s = frame.state;
  if (s.notice == FileNotice::None) return;
  setColour(Tint::Red);
  drawLabelAt(s.notice == FileNotice::GameNotKept ? labels::kGameNotKept : labels::kSettingsNotKept, 10, 40,
              kNoticeScale);
}

void setColour(Tint tint) {
  switch (tint) {
    case Tint::White: glColor3f(1, 1, 1); break;
    case Tint::Red: glColor3f(1, 0, 0); break;
    case Tint::Green: glColor3f(0, 1, 0); break;
  }
}

void setPulseColour(float pulse) { glColor3f(pulse, 1, pulse); }

void drawLabelAt(const Label& text, float x, float y, float scale) {
  glPushMatrix();
  glTranslatef(x, y, 0);
  // Scaling after the translation leaves the start point alone: a label at (10, 40) with scale
  // 0.75 still begins at (10, 40), and only its glyphs and advances shrink.
  if (scale != 1.0f) glScalef(scale, scale, 1);
  render::drawText(text.data(), text.size());
  glPopMatrix();
}

void drawCellAt(uint8_t cell, float x, float y) {
  glPushMatrix();
  glTranslatef(x, y, 0);
  render::drawText(&cell, 1);
  glPopMatrix();
}

void drawCells(const ClockCells& row, float y) {
  for (size_t i = 0; i < row.count; ++i) drawCellAt(row.cells[i].cell, row.cells[i].x, y);
}

// What tells a panel apart in the overlay's items: its box does.
constexpr std::uint64_t kPanelItem = 1;

void drawPanel(const Rect& r, float alpha) { drawBox(r, {0, 0, 0, alpha}, kPanelItem); }

void drawBox(const Rect& r, const std::array<float, 4>& rgba, std::uint64_t content) {
  // Noted before the early return, so the box is recorded even when nothing is being drawn.
  render::noteDrawnBox({r.left, r.bottom, 0}, {r.right, r.top, 0}, content);
  if (render::drawingNothing()) return;
  // With texturing on, the quad would be tinted by the selected font's texture. It is switched
  // back on below whatever it was before, because text usually follows.
  glDisable(GL_TEXTURE_2D);
  glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
  glBegin(GL_QUADS);
  glVertex2f(r.left, r.bottom);
  glVertex2f(r.right, r.bottom);
  glVertex2f(r.right, r.top);
  glVertex2f(r.left, r.top);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

GlyphBox glyphBoxOf(const render::BitmapFont& font, float advance) {
  return GlyphBox{static_cast<float>(font.grid().cellWidth), static_cast<float>(font.grid().cellHeight),
                  advance};
}

void drawHudLine(const OverlayFrame& frame) {
  if (frame.hudLine == nullptr) return;
  const HudLineText placed = hudLineText(*frame.hudLine, frame.width, frame.height);
  setColour(Tint::Red);
  float y = placed.top;
  for (const Label& line : placed.lines) {
    drawLabelAt(line, placed.x, y, placed.scale);
    // Y grows upwards from the lower edge, so each further line goes down by subtracting.
    y -= placed.step;
  }
}

void Overlay::drawGameOverlay(const render::AppWindow& window, const OverlayFrame& frame) {
  beginOverlay(window, frame.fonts.orange);
  if (showsGame(frame.state.phase)) {
    drawHud(frame, false);
    drawHudLine(frame);
  } else if (showsConnecting(frame.state)) {
    drawWaitingLabel();
  }
  // Outside the phase test, so a failed write is reported in every phase, even when neither the
  // HUD nor the waiting label shows.
  drawFileNotice(frame);
  endOverlay(window);
}

}  // namespace korvo::app
