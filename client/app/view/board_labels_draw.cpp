/*
 * Turns the board's edge coordinates into window positions and writes them there. boardLabelsOf
 * does the projecting, with the matrices and viewport held in the frame's key, and gives an empty
 * list when the coordinates are hidden or no game shows. drawBoardLabels only draws that list, so
 * it can run again on the same result.
 */
#include "client/app/view/board_labels_draw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "client/app/core/still_part.h"
#include "client/app/view/client.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/app/view/scene_drawing.h"
#include "client/render/bitmap_font.h"

namespace korvo::app {

namespace {

// The shadow under each label, in pixels.
constexpr float kShadow = 1.5f;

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
  // gluProject takes GLdouble matrices, so the key's elements are copied one by one.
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
    // Labels skipped above leave no gap, so entries here do not match edgeLabels by index.
    labels.placed.push_back({label.text, labelPen(static_cast<float>(x), static_cast<float>(y),
                                                  label.text.size(), glyph, labels.scale, width, height)});
  }
  return labels;
}

void drawBoardLabels(Client& c, const BoardLabels& labels) {
  beginOverlay(c.window, c.fonts.orange);
  for (const BoardLabels::Placed& label : labels.placed) {
    // The shadow goes first and the white text over it: a pen at (100, 200) puts the shadow at
    // (101.5, 198.5). The offset is not multiplied by the scale.
    glColor3f(0, 0, 0);
    drawLabelAt(label.text, label.pen.x + kShadow, label.pen.y - kShadow, labels.scale);
    setColour(Tint::White);
    drawLabelAt(label.text, label.pen.x, label.pen.y, labels.scale);
  }
  endOverlay(c.window);
}

}  // namespace korvo::app
