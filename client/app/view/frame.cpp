#include "client/app/view/frame.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "client/app/core/board_marks.h"
#include "client/app/core/menu_layout.h"
#include "client/app/core/messages.h"
#include "client/app/core/platform_cpu_time.h"
#include "client/app/view/advice_draw.h"
#include "client/app/view/asset_loading.h"
#include "client/app/view/board_labels_draw.h"
#include "client/app/view/board_marks_draw.h"
#include "client/app/view/client.h"
#include "client/app/view/client_exit.h"
#include "client/app/view/frame_present.h"
#include "client/app/view/frame_view.h"
#include "client/app/view/message_box.h"
#include "client/app/view/picking.h"
#include "client/app/view/review_input.h"
#include "client/app/view/scene_drawing.h"
#include "client/app/view/still_drawing.h"
#include "client/app/view/stone_drawing.h"
#include "client/render/lights.h"
#include "client/render/model.h"
#include "client/render/moving_frames.h"

#include <GL/gl.h>

namespace korvo::app {

namespace {

using FrameClock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 60);

FrameClock::time_point g_nextFrame{};

}  // namespace

void paceFrame() {
  // A swap that waited for the vertical blank leaves nothing to sleep; a
  // driver without one (or a virtual screen) is held here to 60 frames.
  const FrameClock::time_point now = FrameClock::now();
  if (g_nextFrame > now) std::this_thread::sleep_until(g_nextFrame);
  g_nextFrame = (g_nextFrame + kFramePeriod < now) ? now + kFramePeriod : g_nextFrame + kFramePeriod;
}

namespace {

// What a frame's update told, after the frame shows: the box comes over the
// game as it now stands, not over a frame that still says it connects.
void tellFrameStatus(Client& c, FrameStatus status) {
  if (status == FrameStatus::ServerLost) exitServerLost();
  // The game is over and the title menu shows from the next frame.
  if (status == FrameStatus::EngineFailed) showErrorBox(messages::kEngineCaption, c.flow.engineFailure());
  if (status == FrameStatus::ServerRefused) showErrorBox(messages::kServerCaption, c.flow.serverFailure());
}

// The reduced size of a moving frame in this window, if it has one.
std::optional<render::ReducedSize> reducedSizeOf(const Client& c) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  return render::reducedSizeFor(static_cast<int>(c.window.width()), static_cast<int>(c.window.height()),
                                c.movingPlan.scale, largest);
}

}  // namespace

void prepareFrames(Client& c) {
  enableFramePacing();
  c.movingPlan = render::movingFramePlan(rendererDrawsInSoftware(), std::getenv("KORVO_MOVING_SCALE"));
  c.movingChoice = render::MovingFrameChoice(c.movingPlan.size);
}

FrameStatus drawGameView(Client& c, bool runFlow) {
  // While the size of moving frames is being chosen, every game frame is
  // timed from here to its showing; only moving ones drawn whole count.
  c.frameTimed = false;
  if (!c.movingChoice.decided()) c.frameStart = processCpuSeconds();
  glLoadIdentity();
  applyView(c);
  render::placeLight0(render::kLight0AboveBoard);
  render::placeSpotLights();
  if (runFlow) stepHeldReviewKeys(c);
  const FrameStatus status = runFlow ? c.flow.frameUpdate() : FrameStatus::Running;
  const HoverStone hover = stepHoverStone(c);
  const StoneFrame& stones = stonesAsShown(c, c.flow.stepStones());
  // Opaque models nearest first, so that what they hide fails the depth
  // test before it is shaded; then what moves, and what blends over them.
  StillKey still = stillKeyOfView(c, StillView::Game);
  setStillStones(still, stones);
  still.marks = boardMarks(c.flow.state(), c.flow.history(), stones);
  setTerritoryMarks(c, still.marks);
  // While the camera moves no frame is kept, and the stones may be drawn
  // in low detail; the first frame at rest draws them in full again.
  const bool viewMoving = !c.plainFrames && c.still.viewMoves(still);
  FrameParts parts;
  parts.still = [&c, &stones, &still, viewMoving] {
    drawRestingStones(c, stones, viewMoving);
    drawBoardMarks(c, still.marks, stones.boardSize);
    drawBoardAndStands(c);
    drawTerritory(still.marks, stones.boardSize);
    drawStandingModels(c);
    drawGhostStones(c, stones, viewMoving);
  };
  parts.moving = [&c, &stones, &hover] {
    drawFallingStones(c, stones);
    drawOrbitingModels(c);
    drawHoverStone(c, hover);
    drawHintStones(c);
    drawStoneEffects(c, stones);
    drawLanterns(c);
    drawStars(c);
  };
  // Both passes over the overlay show the same second.
  const OverlayFrame overlay = overlayFrame(c);
  const BoardLabels labels = boardLabelsOf(c, still);
  parts.overlay = [&c, &overlay, &labels](bool) {
    // The coordinates go under the overlay: the score table's panel hides
    // those along the edge it stands over.
    drawBoardLabels(c, labels);
    c.overlay.drawGameOverlay(c.window, overlay);
  };
  // A moving frame's textures take the cheaper filter as well.
  render::Model::setTextureDetail(viewMoving ? render::Detail::Low : render::Detail::Full);
  const bool reduce = viewMoving && c.movingChoice.reduced();
  if (reduce) parts.reduced = reducedSizeOf(c);
  const FrameDrawn drawn = drawFramePicture(c, still, parts);
  c.frameTimed = viewMoving && !c.movingChoice.decided() && drawn != FrameDrawn::OnTiles &&
                 (drawn == FrameDrawn::Reduced) == reduce;
  render::Model::setTextureDetail(render::Detail::Full);
  return status;
}

void drawMenuView(Client& c) {
  // A connection lost while the menu shows is told at once as well; a
  // server that was never reached is told only when a game starts.
  if (c.flow.link().connectionLost()) exitServerLost();
  const ClientState& s = c.flow.state();
  glLoadIdentity();
  // Lights in eye coordinates: the title screen is lit from above the board.
  const bool titleScreen = s.menuScreen == kMainScreen && !showsGame(s.phase);
  render::placeLight0(titleScreen ? render::kLight0AboveBoard : render::kLight0Menu);
  render::placeSpotLights();
  FrameParts parts;
  parts.still = [&c] { drawMenuBoard(c.models.board); };
  parts.moving = [&c] { drawMenuSwirl(c.particles.menu); };
  parts.overlay = [&c](bool) { c.overlay.drawMenuOverlay(c.window, overlayFrame(c)); };
  drawFramePicture(c, stillKeyOfView(c, StillView::Menu), parts);
}

void presentFrame(Client& c) {
  c.backBufferKept = presentFrame(static_cast<int>(c.window.width()), static_cast<int>(c.window.height()));
  if (c.frameTimed) c.movingChoice.timed(processCpuSeconds() - c.frameStart);
  c.frameTimed = false;
}

void displayFrame() {
  Client& c = client();
  if (!prepareFrame(static_cast<int>(c.window.width()), static_cast<int>(c.window.height())))
    c.backBufferKept = false;
  c.flow.updateNotice();
  followBoardSize(c);
  FrameStatus status = FrameStatus::Running;
  if (c.flow.state().menuShown)
    drawMenuView(c);
  else
    status = drawGameView(c, true);
  presentFrame(c);
  tellFrameStatus(c, status);
  // The view changed under a still pointer (another screen, a button that
  // came or went, the camera, the window): what it points at now is found
  // at once, so the next click does not act on what was there before.
  const PickView view = pickViewOf(c);
  if (!(view == c.input.lastView)) {
    c.input.lastView = view;
    if (view.screen != kGameView)
      pickMenu(c);
    else
      pickScene(c);
  }
  paceFrame();
}

}  // namespace korvo::app
