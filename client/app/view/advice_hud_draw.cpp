/*
 * Draws the advisor's share of the HUD, the hint button and the wrapped lead line, in coordinates
 * moved and scaled to the place advicePlace gives for this window size. While a form is being
 * picked the line is left out and only the button can show.
 */
#include <GL/gl.h>

#include "client/app/core/advice_view.h"
#include "client/app/core/hud_line.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/render/bitmap_font.h"

namespace korvo::app {

void drawAdviceHud(const OverlayFrame& frame, bool pickingForm) {
  using P = AdviceHudPlaces;
  if (!frame.hintButton && (pickingForm || frame.leadLine.size() == 0)) return;
  const OverlayPlace place = advicePlace(frame.width, frame.height);
  glPushMatrix();
  glTranslatef(place.x, place.y, 0);
  glScalef(place.scale, place.scale, 1);
  if (frame.hintButton) {
    setColour(Tint::White);
    frame.fonts.buttons.select(0);
    drawButton(kHintButton, kHintCell, P::kButtonX, P::kButtonY, frame.pickedName);
    // Back to name 0, so that nothing drawn later carries the button's name when picking.
    glLoadName(0);
    frame.fonts.orange.select(0);
  }
  if (!pickingForm && frame.leadLine.size() > 0) {
    setColour(Tint::White);
    float y = P::kLineTop;
    for (const Label& line : wrappedLines(frame.leadLine, P::kLineCells)) {
      drawLabelAt(line, P::kLineX, y, P::kLineScale);
      y -= P::kLineStep;
    }
  }
  glPopMatrix();
}

}  // namespace korvo::app
