/*
 * Puts the game's advice on the board: squares for territory, ghosts for dead stones and pulsing
 * stones for the hint. setTerritoryMarks copies the owners into the marks, and drawTerritory later
 * draws from those marks alone. The squares and ghosts appear only while territory is shown and a
 * current advice exists; the hint depends only on its own list.
 */
#include "client/app/view/advice_draw.h"

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "client/app/core/advice_view.h"
#include "client/app/core/board_marks.h"
#include "client/app/view/client.h"
#include "client/app/view/scene_drawing.h"
#include "client/app/view/stone_drawing.h"

namespace korvo::app {

namespace {

// Half the square's side, in point spacings, and how far above the board.
constexpr float kSquareHalf = 0.2f;
// Level with the board's top, the squares would fight it for depth and flicker.
constexpr float kAbove = 0.003f;
// The most certain owner is this opaque.
constexpr float kMostOpaque = 0.85f;
// The hint pulses between 60 % and 100 % of its alpha, once a second.
constexpr float kPulseLow = 0.6f;
constexpr double kPulsePeriod = 1.0;

}  // namespace

// Leaves the marks untouched when there is nothing to show, so the caller passes them in with
// territory already off.
void setTerritoryMarks(const Client& c, BoardMarks& marks) {
  const GameAdvice& advice = c.flow.advice();
  if (!advice.territoryShown() || advice.current() == nullptr) return;
  marks.territory = true;
  marks.owners = territoryLevels(*advice.current(), c.flow.state().boardSize);
}

// Returns either the caller's own frame or a static copy that the next call overwrites, so use the
// result before calling again. Only the copy is changed; the game's animation goes on as if the
// stones were alive.
const StoneFrame& stonesAsShown(const Client& c, const StoneFrame& frame) {
  const GameAdvice& advice = c.flow.advice();
  if (!advice.territoryShown() || advice.current() == nullptr) return frame;
  static StoneFrame shown;
  shown = frame;
  const int n = frame.boardSize;
  const PointMask dead = deadStones(c.flow.history().live().board, n, *advice.current());
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      StoneDraw& stone =
          shown.points[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
      // Falling and fading stones keep their animation; a dead stone turns into a ghost once it
      // rests. Rows are kMaxBoardSize apart whatever the board size, so point (3, 2) is at
      // kMaxBoardSize + 2.
      if (stone.look == StoneLook::Resting &&
          dead[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)]) {
        stone.look = StoneLook::Ghost;
        stone.alpha = kGhostAlpha;
      }
    }
  }
  return shown;
}

void drawTerritory(const BoardMarks& marks, int n) {
  if (!marks.territory) return;
  // Neighbouring points are kGridWidth / (n - 1) apart, so n must be at least 2. On a 9 x 9 board
  // half a side is 0.2 / 8, or one fortieth of the grid's width.
  const float half = kSquareHalf * kGridWidth / static_cast<float>(n - 1);
  // Besides the enables and the colour, this saves the blend function and the depth mask, all of
  // which change below.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The squares are still hidden by what stands before them, but leave no depth that could hide
  // things drawn later.
  glDepthMask(GL_FALSE);
  glBegin(GL_QUADS);
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const int level =
          marks.owners[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
      if (level == 0) continue;
      const float grey = level > 0 ? 0.0f : 1.0f;
      // The sign gives the owner, positive for black, and the size gives the opacity: the top
      // level has alpha 0.85, half of it 0.425.
      glColor4f(grey, grey, grey, kMostOpaque * static_cast<float>(std::abs(level)) / kTerritoryLevels);
      const PointPosition p = pointPosition(x, y, n);
      const float h = kBoardHeight + kAbove;
      glVertex3f(p.x - half, h, p.z - half);
      glVertex3f(p.x - half, h, p.z + half);
      glVertex3f(p.x + half, h, p.z + half);
      glVertex3f(p.x + half, h, p.z - half);
    }
  }
  glEnd();
  glPopAttrib();
}

void drawHintStones(Client& c) {
  const std::vector<HintStone>& stones = c.flow.advice().hint();
  if (stones.empty()) return;
  const ClientState& s = c.flow.state();
  const bool white = s.currentColour == kWhite;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // Time stays in double up to here because a float would lose the fraction of a second in a large
  // clock value. The wave runs from 0 to 1, so the pulse is 0.8 on the full second, 1.0 a quarter
  // later and 0.6 at three quarters.
  const float wave = static_cast<float>(0.5 + 0.5 * std::sin(2 * 3.14159265358979 * seconds / kPulsePeriod));
  const float pulse = kPulseLow + (1 - kPulseLow) * wave;
  render::Model& model = white ? c.models.whiteStone : c.models.blackStone;
  for (const HintStone& h : stones) {
    // A stone that came on the point since stays alone there.
    if (wire::cellAt(c.flow.history().live().board, h.at.x, h.at.y) != kEmptyCell) continue;
    const PointPosition p = pointPosition(h.at.x, h.at.y, s.boardSize);
    glPushMatrix();
    glTranslatef(p.x, 0, p.z);
    // The pulse scales each stone's own alpha, so a hint of 0.5 swings between 0.3 and 0.5 and
    // stronger hints stay stronger.
    drawTranslucent(model, white ? 1.0f : 0.0f, h.alpha * pulse);
    glPopMatrix();
  }
}

}  // namespace korvo::app
