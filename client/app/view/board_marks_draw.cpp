/*
 * Draws the last move's dot and the ko square as flat shapes at heights taken from the stone model
 * and the board. Both are sized by the point spacing, so they shrink with the grid on larger
 * boards.
 */
#include "client/app/view/board_marks_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/app/core/board_marks.h"
#include "client/app/view/client.h"
#include "client/app/view/scene_drawing.h"

namespace korvo::app {

namespace {

// Sizes in point spacings; the marks stand this far above what they lie on.
constexpr float kDotRadius = 0.13f;
constexpr float kSquareOuter = 0.24f;
constexpr float kSquareInner = 0.16f;
// Added as it is, not multiplied by the spacing. At exactly the surface's height a mark would
// compete with it in the depth test.
constexpr float kAbove = 0.002f;
constexpr int kDotSegments = 20;

// The highest point of a model, in its own coordinates (the stone's top).
float topOf(const render::Model& model) {
  // Starting from the board's height, a model without vertices puts the dot just over the board.
  float top = kBoardHeight;
  for (const render::Mesh& mesh : model.meshes())
    for (size_t i = 1; i < mesh.vertices.size(); i += 3) top = std::max(top, mesh.vertices[i]);
  return top;
}

void setMarkColour() { glColor3f(0.9f, 0.1f, 0.05f); }

void drawDot(float x, float y, float z, float radius) {
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(x, y, z);
  // The end is included: 20 segments need 21 rim points, and i = 20 gives the full turn that
  // closes the disc.
  for (int i = 0; i <= kDotSegments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDotSegments;
    glVertex3f(x + radius * std::cos(a), y, z + radius * std::sin(a));
  }
  glEnd();
}

// A square frame, its sides along the grid lines.
void drawSquare(float x, float y, float z, float inner, float outer) {
  // The first corner comes again as the fifth, which closes the strip's fourth side.
  constexpr float corners[5][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  glBegin(GL_TRIANGLE_STRIP);
  for (const auto& corner : corners) {
    glVertex3f(x + outer * corner[0], y, z + outer * corner[1]);
    glVertex3f(x + inner * corner[0], y, z + inner * corner[1]);
  }
  glEnd();
}

}  // namespace

void drawBoardMarks(Client& c, const BoardMarks& marks, int n) {
  if (!marks.lastMove && !marks.ko) return;
  // n points span n - 1 gaps, 18 for a board of 19; n must be at least 2.
  const float spacing = kGridWidth / static_cast<float>(n - 1);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  // The dot's rim runs clockwise seen from above, so culling could drop it.
  glDisable(GL_CULL_FACE);
  setMarkColour();
  if (marks.lastMove) {
    const PointPosition p = pointPosition(marks.lastMoveAt.x, marks.lastMoveAt.y, n);
    const render::Model& stone = marks.lastMoveWhite ? c.models.whiteStone : c.models.blackStone;
    drawDot(p.x, topOf(stone) + kAbove, p.z, kDotRadius * spacing);
  }
  if (marks.ko) {
    const PointPosition p = pointPosition(marks.koAt.x, marks.koAt.y, n);
    drawSquare(p.x, kBoardHeight + kAbove, p.z, kSquareInner * spacing, kSquareOuter * spacing);
  }
  glPopAttrib();
}

}  // namespace korvo::app
