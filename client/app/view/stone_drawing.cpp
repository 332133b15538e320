/*
 * Draws the stones of one StoneFrame in separate passes: those at rest in one batch per colour,
 * then falling, ghost, fading and sparkling ones one at a time, and the pulsing stone under the
 * pointer. Each pass walks the whole board and picks its stones by their look, so a stone must
 * match just one solid or translucent pass or it is drawn twice. While the view moves, resting and
 * ghost stones may use a low-detail model, chosen from the matrices OpenGL holds at the call. The
 * passes share the models, the particles and the OpenGL state, which they set and put back around
 * their draws.
 */
#include "client/app/view/stone_drawing.h"

#include <GL/gl.h>

#include <array>
#include <span>
#include <vector>

#include "client/app/core/board_marks.h"
#include "client/app/core/stone_animation.h"
#include "client/app/view/client.h"
#include "client/app/view/picking.h"
#include "client/app/view/scene_drawing.h"
#include "client/render/level_of_detail.h"

namespace korvo::app {

namespace {

constexpr float kHoverLow = 0.4f;
constexpr float kHoverHigh = 0.6f;

struct SparkColour {
  float r, g, b;
};

SparkColour sparkColour(Sparkle sparkle) {
  switch (sparkle) {
    case Sparkle::White: return {1, 1, 1};
    case Sparkle::Orange: return {1, 0.5f, 0};
    case Sparkle::Violet:
    case Sparkle::None: break;
  }
  // Violet's colour. None shares it only to complete the switch, as drawStoneEffects skips such
  // stones first.
  return {0.1f, 0, 1.0f};
}

float stoneGrey(bool white) { return white ? 1.0f : 0.0f; }

// Stones drawn plainly at rest, one batch per colour, so each model's
// arrays and material are set once for the whole board.
struct RestingBatch {
  // Room for one stone on every point of the largest board. add checks no bound, so a batch takes
  // each point at most once and the board size must not exceed kMaxBoardSize.
  std::array<std::array<float, 3>, wire::kMaxBoardSize * wire::kMaxBoardSize> at{};
  size_t count = 0;

  void add(const PointPosition& p) { at[count++] = {p.x, 0, p.z}; }
  std::span<const std::array<float, 3>> offsets() const { return std::span(at.data(), count); }
};

// The stone model of a colour in the detail the view allows for copies at
// `offsets` (the low one only once loaded).
render::Model& stoneModel(Client& c, bool white, bool viewMoving,
                          std::span<const std::array<float, 3>> offsets) {
  SceneModels& m = c.models;
  render::Model& full = white ? m.whiteStone : m.blackStone;
  render::Model& low = white ? m.whiteStoneLow : m.blackStoneLow;
  // The full model serves a still view, a low model not loaded yet, and a full model without
  // bounds, whose size on screen could not be worked out. Leaving here also spares the OpenGL
  // reads below.
  if (!viewMoving || low.empty() || full.bounds().empty()) return full;
  render::Matrix4 modelview{}, projection{};
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const render::BoundingSphere& b = full.bounds();
  std::vector<std::array<float, 3>> centres(offsets.begin(), offsets.end());
  // The offsets place the model's origin, while the size is measured at the middle of its bounding
  // sphere, so each is shifted by that centre.
  for (std::array<float, 3>& centre : centres)
    for (size_t i = 0; i < 3; ++i) centre[i] += b.centre[i];
  // The copy that looks largest decides for all, so one near stone keeps the whole batch in full
  // detail. The matrices must be the view's own, read before any stone's translation is pushed.
  const float largest =
      render::largestProjectedDiameter(modelview, projection, viewport[3], centres, 2 * b.radius);
  return render::detailFor(true, largest) == render::Detail::Low ? low : full;
}

}  // namespace

void drawTranslucent(render::Model& model, float grey, float alpha) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_COLOR_MATERIAL);
  model.setUseColor(true);
  glColor4f(grey, grey, grey, alpha);
  model.draw();
  // The same model is drawn opaque elsewhere, so its colour flag is taken back and the current
  // colour returns to white; otherwise this stone's grey and alpha could carry over to later
  // draws.
  model.setUseColor(false);
  glColor4f(1, 1, 1, 1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_BLEND);
}

void drawRestingStones(Client& c, const StoneFrame& frame, bool viewMoving) {
  const int n = frame.boardSize;
  RestingBatch white, black;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const StoneDraw& stone = frame.at(x, y);
      // restsPlain decides rather than the look alone: a fading stone that still rests plain is
      // batched here, and drawStoneEffects leaves it out.
      if (restsPlain(stone)) (stone.white ? white : black).add(pointPosition(x, y, n));
    }
  }
  stoneModel(c, true, viewMoving, white.offsets()).drawAtEach(white.offsets());
  stoneModel(c, false, viewMoving, black.offsets()).drawAtEach(black.offsets());
}

void drawFallingStones(Client& c, const StoneFrame& frame) {
  const int n = frame.boardSize;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const StoneDraw& stone = frame.at(x, y);
      if (stone.look != StoneLook::Falling) continue;
      const PointPosition p = pointPosition(x, y, n);
      glPushMatrix();
      // OpenGL applies these to the model last to first: lowered by kBoardHeight, spun, then
      // raised by lift. The stone thus turns about a point kBoardHeight above its model's origin.
      // With a lift of kBoardHeight and no spin the two shifts cancel, and it lies exactly where a
      // resting stone is drawn.
      glTranslatef(p.x, stone.lift, p.z);
      glRotatef(stone.spin, 0, 0, 1);
      glTranslatef(0, -kBoardHeight, 0);
      (stone.white ? c.models.whiteStone : c.models.blackStone).draw();
      glPopMatrix();
    }
  }
}

namespace {

// Each stone the predicate takes, translucent at its own alpha, in the
// detail the view allows for all of them.
template <typename Takes>
void drawTranslucentStones(Client& c, const StoneFrame& frame, bool viewMoving, Takes takes) {
  const int n = frame.boardSize;
  // A first walk gathers the places of both colours, so black and white get their detail from the
  // same set of stones. It has to finish before the second walk draws, as the choice needs them
  // all.
  RestingBatch at;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x)
      if (takes(frame.at(x, y))) at.add(pointPosition(x, y, n));
  if (at.count == 0) return;
  render::Model& white = stoneModel(c, true, viewMoving, at.offsets());
  render::Model& black = stoneModel(c, false, viewMoving, at.offsets());
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const StoneDraw& stone = frame.at(x, y);
      if (!takes(stone)) continue;
      const PointPosition p = pointPosition(x, y, n);
      glPushMatrix();
      glTranslatef(p.x, 0, p.z);
      drawTranslucent(stone.white ? white : black, stoneGrey(stone.white), stone.alpha);
      glPopMatrix();
    }
  }
}

}  // namespace

void drawGhostStones(Client& c, const StoneFrame& frame, bool viewMoving) {
  drawTranslucentStones(c, frame, viewMoving,
                        [](const StoneDraw& stone) { return stone.look == StoneLook::Ghost; });
}

void drawStoneEffects(Client& c, const StoneFrame& frame) {
  // False for viewMoving: fading stones keep the full model even while the view turns.
  drawTranslucentStones(c, frame, false, [](const StoneDraw& stone) {
    return stone.look == StoneLook::Fading && !restsPlain(stone);
  });
  const int n = frame.boardSize;
  if (!frame.sparkles) return;
  // Advanced once a frame and shared by all sparkling stones, which differ only in colour and
  // height. Without sparkles in the frame the fountain stands still.
  c.particles.sparkles.updateFountain();
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const StoneDraw& stone = frame.at(x, y);
      if (stone.sparkle == Sparkle::None) continue;
      const PointPosition p = pointPosition(x, y, n);
      const SparkColour colour = sparkColour(stone.sparkle);
      glPushMatrix();
      glTranslatef(p.x, stone.sparkleLift, p.z);
      drawGlow(c.particles.sparkles, colour.r, colour.g, colour.b);
      glPopMatrix();
    }
  }
}

namespace {

// The translucent stone's alpha, one step of its pulse on.
float stepPulse(SceneMotion& m) {
  // A fixed step per call, so the pulse follows the frame rate. With a step of 0.02, 0.59 goes to
  // 0.61, is cut to 0.6 and the step turns to -0.02. The cut puts the alpha back on the limit, so
  // the next step leads inward and the direction does not flip again.
  m.hoverAlpha += m.hoverStep;
  if (m.hoverAlpha > kHoverHigh) {
    m.hoverAlpha = kHoverHigh;
    m.hoverStep = -m.hoverStep;
  } else if (m.hoverAlpha < kHoverLow) {
    m.hoverAlpha = kHoverLow;
    m.hoverStep = -m.hoverStep;
  }
  return m.hoverAlpha;
}

}  // namespace

// Picks the stone to preview and moves its pulse on, while drawHoverStone only draws the result.
// The pulse steps only when a stone is returned, so it pauses where nothing is shown.
HoverStone stepHoverStone(Client& c) {
  const ClientState& s = c.flow.state();
  // At a move where a reviewed game turned, the advisor's better move.
  if (const std::optional<GameFlow::ReviewHint> hint = c.flow.reviewHint())
    return {true, hint->colour == kWhite, pointPosition(hint->at.x, hint->at.y, s.boardSize),
            stepPulse(c.motion)};
  if (!awaitsHumanMove(s.phase)) return {};
  // While a point is being pressed, the stone stays on that point even if the pointer has moved to
  // another.
  const int name = s.pressingPoint ? c.input.pressedName : c.input.pickedName;
  // The pick can name something other than a board point, so this check must come before the name
  // is turned into coordinates.
  if (!isBoardPoint(name, s.boardSize)) return {};
  const go::Point point = pointOfPickName(name, s.boardSize);
  if (!previewShows(c.flow.history().live().board, point, shownKoPoint(s, c.flow.history()), s.refused))
    return {};
  return {true, s.currentColour == kWhite, pointPosition(point.x, point.y, s.boardSize), stepPulse(c.motion)};
}

void drawHoverStone(Client& c, const HoverStone& hover) {
  if (!hover.shown) return;
  glPushMatrix();
  glTranslatef(hover.at.x, 0, hover.at.z);
  // Always the full model, as a single stone gains little from the low one.
  drawTranslucent(hover.white ? c.models.whiteStone : c.models.blackStone, stoneGrey(hover.white),
                  hover.alpha);
  glPopMatrix();
}

}  // namespace korvo::app
