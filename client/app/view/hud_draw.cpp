/*
 * Draws what lies over the board during and after a game: turn and prisoner counts, clocks,
 * buttons and the score table. drawHud runs both for the visible frame and for picking, and the
 * picking form leaves out the counts, clocks and table. Each block pushes the matrix, enters its
 * own place and units, and pops again. The blinking parts share one pulse, stepped once per
 * visible pass before they read it.
 */
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "client/app/core/hud_layout.h"
#include "client/app/core/labels.h"
#include "client/app/core/score_table.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/render/bitmap_font.h"

namespace korvo::app {

namespace {

// Draws value so that its last digit ends at `end`.
void drawNumberEndingAt(int value, float end, float y) { drawNumber(value, end - kNumberSpan, y); }

// What tells the clock rows' stones apart among the overlay's items.
constexpr std::uint64_t kClockStoneItem = 0x53544f4e45;

// Moves to a block's place and takes its units.
void enterPlace(const OverlayPlace& place) {
  // The scale comes second so that it does not stretch the offset. The current matrix is changed,
  // so callers push before and pop after.
  glTranslatef(place.x, place.y, 0);
  glScalef(place.scale, place.scale, 1);
}

}  // namespace

void Overlay::drawHud(const OverlayFrame& frame, bool pickingForm) {
  if (!pickingForm) {
    // Stepped only in the visible form; otherwise extra picking passes would speed up the
    // blinking.
    m_pulse.step();
    if (frame.hud.inGame) drawInGameHud(frame);
    if (frame.state.phase.phase == Phase::Review) drawReviewHud(frame);
  }

  // Buttons are drawn in both forms, because a pick can only hit what is drawn.
  const HudButtons& offered = frame.hud.buttons;
  if (offered.count > 0) {
    setColour(Tint::White);
    frame.fonts.buttons.select(0);
    glPushMatrix();
    enterPlace(buttonPlace(frame.width, frame.height));
    for (size_t i = 0; i < offered.count; ++i) {
      const HudButton& b = offered.buttons[i];
      drawButton(b.name, b.cell, b.x, b.y, frame.pickedName);
    }
    glPopMatrix();
    // Name 0 keeps what follows from being picked as the last button, and the orange font is put
    // back for the text after it.
    glLoadName(0);
    frame.fonts.orange.select(0);
  }

  drawAdviceHud(frame, pickingForm);
  if (!pickingForm && frame.hud.scoreTable) drawScoreTable(frame);
}

void Overlay::drawInGameHud(const OverlayFrame& frame) {
  using P = HudPlaces;
  const HudModel& hud = frame.hud;
  const int pulsing = hud.pulsing;

  glPushMatrix();
  enterPlace(hudPlace(frame.width, frame.height));

  setColour(Tint::White);
  drawLabelAt(labels::kTurn, 0, P::kTurnY);
  setColour(Tint::Red);
  drawNumberEndingAt(hud.moveNumber, P::kNumberEnd, P::kTurnNumberY);

  // Only the label of the colour that pulses blinks; with any other value both labels stay white.
  if (pulsing == kBlack) {
    setPulseColour(m_pulse.value());
  } else {
    setColour(Tint::White);
  }
  drawLabelAt(labels::kBlackHud, 0, P::kBlackY);
  setColour(Tint::Red);
  drawNumberEndingAt(hud.blackPrisoners, P::kNumberEnd, P::kBlackPrisonersY);

  if (pulsing == kWhite) {
    setPulseColour(m_pulse.value());
  } else {
    setColour(Tint::White);
  }
  drawLabelAt(labels::kWhiteHud, P::kWhiteX, P::kWhiteY);
  setColour(Tint::Red);
  drawNumberEndingAt(hud.whitePrisoners, P::kNumberEnd, P::kWhitePrisonersY);

  // Rows win over the single clock when both could show. Both are drawn before the pop, so their
  // coordinates are in the HUD block's units.
  if (hud.clock && frame.clockRows.shown)
    drawClockRows(frame);
  else if (hud.clock && !frame.noClock)
    drawClock(frame);
  glPopMatrix();
}

void Overlay::drawClockRows(const OverlayFrame& frame) {
  const ClockRows& clocks = frame.clockRows;
  for (const int colour : {kBlack, kWhite}) {
    const ClockRow& row = clocks.rows[colour];
    glPushMatrix();
    glTranslatef(row.x, row.y, 0);
    glScalef(clocks.scale, clocks.scale, 1);
    // A stone of the row's colour, rimmed so that black shows on the floor.
    const float shade = colour == kBlack ? 0.0f : 1.0f;
    // The rim takes the opposite shade and goes first, so the stone covers its middle: for black,
    // shade 0 gives a white box under a black one.
    drawBox(row.stone.grown(2), {1 - shade, 1 - shade, 1 - shade, 1}, kClockStoneItem);
    drawBox(row.stone, {shade, shade, shade, 1}, kClockStoneItem);
    // Glyphs are textured, so texturing is switched on whatever state the plain boxes leave.
    glEnable(GL_TEXTURE_2D);
    if (row.warns) {
      // The last seconds blink between red and white.
      const float flash = 2 * (m_pulse.value() - 0.5f);
      // A pulse of 0.5 gives flash 0, pure red; 0.75 gives 0.5, pink; 1 gives white.
      glColor3f(1, flash, flash);
    } else {
      setColour(Tint::Red);
    }
    glTranslatef(row.textX, 0, 0);
    render::drawText(row.cells.data(), row.count);
    glPopMatrix();
  }
}

void Overlay::drawClock(const OverlayFrame& frame) {
  using P = HudPlaces;
  glPushMatrix();
  if (frame.clockWarns) {
    // The last seconds blink between red and white and stand larger, which
    // shows without telling colours apart.
    const float flash = 2 * (m_pulse.value() - 0.5f);
    glColor3f(1, flash, flash);
    // Scales about the digits' right end: that point stays put and the number grows leftwards from
    // it.
    glTranslatef(P::kNumberEnd, P::kClockY, 0);
    glScalef(kClockWarningScale, kClockWarningScale, 1);
    glTranslatef(-P::kNumberEnd, -P::kClockY, 0);
  }
  // Without a warning no colour is set here, so the digits keep the red drawInGameHud set last.
  drawCells(clockCells(frame.clockSeconds, P::kNumberEnd), P::kClockY);
  glPopMatrix();
}

void Overlay::drawScoreTable(const OverlayFrame& frame) {
  const std::vector<TableText>& texts = frame.hud.tableTexts;
  glPushMatrix();
  enterPlace(scoreTablePlace(frame.width, frame.height));
  // The panel is sized from the same texts drawn below and goes first, so that they lie on top of
  // it.
  drawPanel(scoreTablePanel(texts, glyphBoxOf(frame.fonts.orange, kGlyphAdvance)), kScorePanelAlpha);
  for (const TableText& t : texts) {
    if (t.pulses)
      setPulseColour(m_pulse.value());
    else
      setColour(t.tint);
    drawLabelAt(t.text, t.x, t.y);
  }
  glPopMatrix();
}

}  // namespace korvo::app
