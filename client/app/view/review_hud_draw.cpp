// The HUD of a game opened from a file: its facts, the comment of the
// position shown, a refused move's line and the move slider.

#include "client/app/core/review_hud_layout.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/render/drawn_area_gl.h"

namespace korvo::app {

namespace {

constexpr float kLinePanelMargin = 6;  // in the text's own units

}  // namespace

void drawReviewHud(const OverlayFrame& frame) {
  const GameReview* review = frame.review;
  if (review == nullptr || review->loading || review->positions.empty()) return;
  const size_t shown = static_cast<size_t>(frame.state.reviewIndex) - GameHistory::kFirstMove;
  const GlyphBox glyph = glyphBoxOf(frame.fonts.orange, kGlyphAdvance);
  for (const PlacedLabel& line : reviewTexts(*review, shown, frame.width, frame.height)) {
    // Dark behind the letters, so they read over the board and the scene.
    const Placement at{line.x, line.y, line.scale};
    drawPanel(textExtent(line.text, at, glyph).grown(kLinePanelMargin * line.scale));
    setColour(line.tint);
    drawLabelAt(line.text, line.x, line.y, line.scale);
  }
  const ReviewSlider slider = reviewSlider(frame.width, frame.height, review->positions.size() - 1);
  drawPanel(slider.bar);
  // The knob, white over the bar; its place tells it apart.
  const Rect knob = slider.knob(shown);
  drawBox(knob, {1, 1, 1, 1}, render::hashBytes(&knob, sizeof knob));
}

}  // namespace korvo::app
