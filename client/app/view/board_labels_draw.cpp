#include "client/app/view/board_labels_draw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "client/app/core/move_refusal.h"
#include "client/app/core/still_part.h"
#include "client/app/view/client.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/app/view/scene_drawing.h"
#include "client/render/bitmap_font.h"

namespace korvo::app {

namespace {

// The refusal line: small, at the top left, on a dark panel.
constexpr float kLineScale = 0.6f;
constexpr float kLineMargin = 10;
// The shadow under each label, in pixels.
constexpr float kShadow = 1.5f;

void drawRefusalLine(Client& c) {
  const ClientState& s = c.flow.state();
  const Text* line = refusalLine(s.refused.shown());
  if (line == nullptr || !showsGame(s.phase)) return;
  const int width = static_cast<int>(c.window.width());
  const int height = static_cast<int>(c.window.height());
  const GlyphBox glyph = glyphBoxOf(c.fonts.orange, kGlyphAdvance);
  const float scale = kLineScale * overlayScale(width, height);
  const Label& text = *line;
  glPushMatrix();
  glTranslatef(kLineMargin, static_cast<float>(height) - kLineMargin - glyph.height * scale, 0);
  glScalef(scale, scale, 1);
  const float right = glyph.advance * static_cast<float>(text.size() - 1) + glyph.width;
  drawPanel(Rect{0, 0, right, glyph.height}.grown(kPanelMargin / 2));
  setColour(Tint::Red);
  drawLabelAt(text, 0, 0);
  glPopMatrix();
}

}  // namespace

BoardLabels boardLabelsOf(const Client& c, const StillKey& key) {
  BoardLabels labels;
  const ClientState& s = c.flow.state();
  if (!s.coordinatesShown || !showsGame(s.phase)) return labels;
  const int n = s.boardSize;
  const int width = static_cast<int>(c.window.width());
  const int height = static_cast<int>(c.window.height());
  labels.scale = edgeLabelScale(n, width, height);
  const GlyphBox glyph = glyphBoxOf(c.fonts.orange, kGlyphAdvance);
  GLdouble modelview[16], projection[16];
  for (size_t i = 0; i < 16; ++i) {
    modelview[i] = key.modelview[i];
    projection[i] = key.projection[i];
  }
  const GLint viewport[4] = {key.viewport[0], key.viewport[1], key.viewport[2], key.viewport[3]};
  for (const EdgeLabel& label : edgeLabels(n)) {
    const PointPosition p = pointPosition(label.x, label.y, n);
    GLdouble x = 0, y = 0, depth = 0;
    if (gluProject(p.x, kBoardHeight, p.z, modelview, projection, viewport, &x, &y, &depth) != GL_TRUE)
      continue;
    // A point behind the eye has no place on the screen.
    if (depth < 0 || depth > 1) continue;
    labels.placed.push_back({label.text, labelPen(static_cast<float>(x), static_cast<float>(y),
                                                  label.text.size(), glyph, labels.scale, width, height)});
  }
  return labels;
}

void drawBoardLabels(Client& c, const BoardLabels& labels) {
  beginOverlay(c.window, c.fonts.orange);
  for (const BoardLabels::Placed& label : labels.placed) {
    glColor3f(0, 0, 0);
    drawLabelAt(label.text, label.pen.x + kShadow, label.pen.y - kShadow, labels.scale);
    setColour(Tint::White);
    drawLabelAt(label.text, label.pen.x, label.pen.y, labels.scale);
  }
  drawRefusalLine(c);
  endOverlay(c.window);
}

}  // namespace korvo::app
