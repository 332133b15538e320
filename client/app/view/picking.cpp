/*
 * Finds what lies under the pointer by drawing again in OpenGL's selection mode, where geometry
 * touching a tiny region leaves hit records instead of pixels. Both pick functions go through
 * select, which prepares the name stack, saves the projection and hands the records to chooseHit.
 * The drawing in between must load a name before each item, and the board's names come from a
 * display list that has to be built for the current board size beforehand.
 */
#include "client/app/view/picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>

#include "client/app/core/stone_animation.h"
#include "client/app/view/client.h"
#include "client/app/view/frame_view.h"
#include "client/app/view/scene_drawing.h"

namespace korvo::app {

namespace {

constexpr double kScenePickSize = 1.0;
constexpr double kMenuPickSize = 0.01;

using SelectBuffer = std::array<GLuint, kSelectBufferSize>;

void beginSelection(SelectBuffer& buffer) {
  glSelectBuffer(kSelectBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  // glLoadName replaces the top of the stack and is an error on an empty one, so one entry is
  // pushed here. Geometry drawn before the first glLoadName would report 0, the same as nothing.
  glPushName(0);
}

// The projection picks a small region around the pointer (y from the top).
void loadPickRegion(const Client& c, double size, const GLint viewport[4]) {
  // The pick matrix has to come first, with the real projection multiplied onto it afterwards;
  // loading an identity after this would lose the region.
  glLoadIdentity();
  gluPickMatrix(c.input.lastX, viewport[3] - c.input.lastY, size, size, const_cast<GLint*>(viewport));
}

void loadWindowOrtho(const Client& c) {
  gluOrtho2D(0, static_cast<double>(c.window.width()), 0, static_cast<double>(c.window.height()));
}

int endSelection(Client& c, const SelectBuffer& buffer) {
  // Leaving selection mode returns the record count, or -1 if the buffer overflowed; chooseHit's
  // loop then does not run and the result is kPickNothing. One-name records take four values, so
  // 64 values hold 16 of them.
  const GLint hits = glRenderMode(GL_RENDER);
  c.input.pickedName = chooseHit(buffer.data(), hits);
  return c.input.pickedName;
}

}  // namespace

int chooseHit(const uint32_t* buffer, int hits, int bufferSize) {
  int best = kPickNothing;
  uint32_t bestDepth = 0;
  bool found = false;
  int at = 0;
  for (int hit = 0; hit < hits; ++hit) {
    if (at + 3 > bufferSize) break;
    const uint32_t names = buffer[at];
    const uint32_t minDepth = buffer[at + 1];
    const int next = at + 3 + static_cast<int>(names);
    if (next > bufferSize) break;
    if (names >= 1 && (!found || minDepth < bestDepth)) {
      found = true;
      bestDepth = minDepth;
      // The last name is the top of the stack. For {1, 50, 60, 7, 1, 20, 30, 9} with two hits, 7
      // is taken first, then 9 replaces it because 20 is less than 50.
      best = static_cast<int>(buffer[at + 3 + names - 1]);
    }
    at = next;
  }
  return best;
}

void buildPickList(unsigned int list, int n) {
  const float spacing = kGridWidth / static_cast<float>(n - 1);
  // Half a spacing outside the first grid line, so that each quad is centred on its point. For n =
  // 19 the start is -9.5 spacings and the first quad's centre is -9, which is -kGridWidth / 2. n
  // must be at least 2, or the spacing divides by zero.
  const float start = -static_cast<float>(n) * spacing / 2;
  glNewList(list, GL_COMPILE);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const float x0 = start + static_cast<float>(i) * spacing;
      const float z0 = start + static_cast<float>(j) * spacing;
      // Must agree with pickNameOf: i counts rows down from Y = n, and j + 1 is X. For n = 19, i =
      // 1 and j = 0 give 20, which is the point (1, 18). Names cannot change between glBegin and
      // glEnd, hence one pair per quad.
      glLoadName(static_cast<GLuint>(i * n + j + 1));
      // Counter-clockwise seen from above, so it faces the camera.
      glBegin(GL_QUADS);
      glVertex3f(x0, kBoardHeight, z0);
      glVertex3f(x0, kBoardHeight, z0 + spacing);
      glVertex3f(x0 + spacing, kBoardHeight, z0 + spacing);
      glVertex3f(x0 + spacing, kBoardHeight, z0);
      glEnd();
    }
  }
  glEndList();
}

namespace {

// Runs `draw` in selection mode with the projection saved around it.
template <typename Draw>
int select(Client& c, Draw draw) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  SelectBuffer buffer{};
  beginSelection(buffer);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  draw(viewport);
  // The drawing leaves the modelview matrix selected, so without this the pop would hit the wrong
  // stack.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return endSelection(c, buffer);
}

// A 2D overlay under the pick region, in window pixels.
template <typename Draw>
void pickOverlay(Client& c, double size, const GLint viewport[4], Draw draw) {
  glMatrixMode(GL_PROJECTION);
  loadPickRegion(c, size, viewport);
  loadWindowOrtho(c);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  draw();
  glPopMatrix();
}

}  // namespace

int pickScene(Client& c) {
  return select(c, [&c](const GLint viewport[4]) {
    loadPickRegion(c, kScenePickSize, viewport);
    c.window.setPerspective();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    applyView(c);
    glCallList(c.pickList);
    glPopMatrix();
    if (showsGame(c.flow.state().phase)) {
      // Replaces the perspective projection, which is no longer needed. Button hits join the
      // board's in one buffer, so the smaller depth decides between them.
      pickOverlay(c, kScenePickSize, viewport, [&c] { c.overlay.drawHud(overlayFrame(c), true); });
    }
  });
}

int pickMenu(Client& c) {
  return select(c, [&c](const GLint viewport[4]) {
    pickOverlay(c, kMenuPickSize, viewport, [&c] { c.overlay.drawMenu(overlayFrame(c), true); });
  });
}

}  // namespace korvo::app
