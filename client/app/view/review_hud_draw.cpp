// The HUD of a game opened from a file: its facts, the comment of the
// position shown, a refused move's line and the move slider.

#include <GL/gl.h>

#include <utility>

#include "client/app/core/analysis_graph.h"
#include "client/app/core/review_hud_layout.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/render/drawn_area_gl.h"

namespace korvo::app {

namespace {

constexpr float kLinePanelMargin = 6;  // in the text's own units
// The graph's panel and Black's share under its curve, light enough for
// the board's lowest row to show through.
constexpr float kPanelShade = 0.25f;
constexpr float kBlackShade = 0.45f;
constexpr float kDotHalf = 3;  // a turning move's dot, in pixels

// Black's share shaded below the curve, the curve itself outlined (dark
// under light) so it reads over stones of either colour, the even line, a
// red dot at each turning move and a red line at the position shown. The
// board's lowest row shows through all of it.
void drawGraph(const AnalysisGraph& g) {
  std::uint64_t content = render::hashBytes(&g.area, sizeof g.area);
  for (const std::vector<GraphPoint>& run : g.runs)
    content = render::hashBytes(run.data(), run.size() * sizeof(GraphPoint), content);
  content = render::hashBytes(&g.shownX, sizeof g.shownX, content);
  drawPanel(g.area, kPanelShade);
  render::noteDrawnBox({g.area.left, g.area.bottom, 0}, {g.area.right, g.area.top, 0}, content);
  if (!render::drawingNothing()) {
    glDisable(GL_TEXTURE_2D);
    for (const std::vector<GraphPoint>& run : g.runs) {
      // Counter-clockwise, as faces facing away are culled.
      glColor4f(0, 0, 0, kBlackShade);
      glBegin(GL_QUAD_STRIP);
      for (const GraphPoint& p : run) {
        glVertex2f(p.x, p.y);
        glVertex2f(p.x, g.area.bottom);
      }
      glEnd();
      for (const auto& [width, grey] : {std::pair{4.0f, 0.0f}, std::pair{2.0f, 1.0f}}) {
        glLineWidth(width);
        glColor4f(grey, grey, grey, 1);
        glBegin(run.size() == 1 ? GL_POINTS : GL_LINE_STRIP);
        for (const GraphPoint& p : run) glVertex2f(p.x, p.y);
        glEnd();
      }
    }
    glLineWidth(1);
    glEnable(GL_TEXTURE_2D);
  }
  drawBox(Rect{g.area.left, g.evenY - 0.5f, g.area.right, g.evenY + 0.5f}, {0.6f, 0.6f, 0.6f, 0.8f},
          content + 1);
  for (const GraphPoint& p : g.turning) {
    const Rect dot{p.x - kDotHalf, p.y - kDotHalf, p.x + kDotHalf, p.y + kDotHalf};
    drawBox(dot, {1, 0, 0, 1}, render::hashBytes(&dot, sizeof dot));
  }
  const Rect shown{g.shownX - 1, g.area.bottom, g.shownX + 1, g.area.top};
  drawBox(shown, {1, 0.2f, 0.1f, 1}, render::hashBytes(&shown, sizeof shown));
}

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
  if (!review->analysis.empty())
    drawGraph(analysisGraph(review->analysis, review->turning, shown, frame.width, frame.height));
  const ReviewSlider slider = reviewSlider(frame.width, frame.height, review->positions.size() - 1);
  drawPanel(slider.bar);
  // The knob, white over the bar; its place tells it apart.
  const Rect knob = slider.knob(shown);
  drawBox(knob, {1, 1, 1, 1}, render::hashBytes(&knob, sizeof knob));
}

}  // namespace korvo::app
