// The HUD of a game opened from a file: its facts, the comment of the
// position shown, a refused move's line and the move slider.

#include <GL/gl.h>

#include "client/app/core/analysis_graph.h"
#include "client/app/core/review_hud_layout.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/render/drawn_area_gl.h"

namespace korvo::app {

namespace {

constexpr float kLinePanelMargin = 6;  // in the text's own units
constexpr float kShade = 0.85f;        // the graph's dark and light
constexpr float kDotHalf = 3;          // a turning move's dot, in pixels

// Black's share dark below the curve, white's light above it, the even
// line, a red dot at each turning move and a red line at the position
// shown.
void drawGraph(const AnalysisGraph& g) {
  std::uint64_t content = render::hashBytes(&g.area, sizeof g.area);
  for (const std::vector<GraphPoint>& run : g.runs)
    content = render::hashBytes(run.data(), run.size() * sizeof(GraphPoint), content);
  content = render::hashBytes(&g.shownX, sizeof g.shownX, content);
  drawPanel(g.area, 0.2f);
  render::noteDrawnBox({g.area.left, g.area.bottom, 0}, {g.area.right, g.area.top, 0}, content);
  if (!render::drawingNothing()) {
    glDisable(GL_TEXTURE_2D);
    for (const std::vector<GraphPoint>& run : g.runs) {
      for (const bool below : {true, false}) {
        const float grey = below ? 0.08f : 0.92f;
        glColor4f(grey, grey, grey, kShade);
        glBegin(GL_QUAD_STRIP);
        // Counter-clockwise both ways, as faces facing away are culled.
        const float edge = below ? g.area.bottom : g.area.top;
        const auto pair = [&](float x, float y) {
          glVertex2f(x, below ? y : edge);
          glVertex2f(x, below ? edge : y);
        };
        for (const GraphPoint& p : run) pair(p.x, p.y);
        // A run of one position still shows, as a thin bar.
        if (run.size() == 1) pair(run.front().x + 2, run.front().y);
        glEnd();
      }
    }
    glEnable(GL_TEXTURE_2D);
  }
  drawBox(Rect{g.area.left, g.evenY - 0.5f, g.area.right, g.evenY + 0.5f}, {0.5f, 0.5f, 0.5f, 1},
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
