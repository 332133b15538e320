/*
 * Reads the client's live state into the forms a frame needs: a comparable snapshot for picking,
 * the rotations the scene is seen through, and one bundle for the overlays. Nothing is kept here
 * between calls; the snapshot and the bundle both take the window size and flow state as they
 * stand at the call.
 */
#include "client/app/view/frame_view.h"
#include "client/app/core/advice_view.h"

#include <GL/gl.h>

#include "client/app/core/menu_layout.h"
#include "client/app/view/client.h"

namespace korvo::app {

PickView pickViewOf(const Client& c) {
  const ClientState& s = c.flow.state();
  PickView v;
  v.screen = s.menuShown ? shownScreen(s) : kGameView;
  v.phase = s.phase;
  v.boardSize = s.boardSize;
  v.width = static_cast<int>(c.window.width());
  v.height = static_cast<int>(c.window.height());
  // Four vectors of three floats fill pose[0] to pose[11] and the angles take 12 to 14, exactly
  // the 15 PickView holds; one more value needs a longer array.
  size_t at = 0;
  for (const render::Camera::Vec3* axis :
       {&c.camera.position(), &c.camera.direction(), &c.camera.up(), &c.camera.right()})
    for (float value : *axis) v.pose[at++] = value;
  v.pose[at++] = c.input.tilt;
  v.pose[at++] = c.input.lookPitch;
  v.pose[at++] = c.input.lookYaw;
  return v;
}

void applyView(Client& c) {
  c.camera.apply();
  // GL applies the last rotation to vertices first: yaw, then tilt and pitch, which share an axis
  // and so add up.
  glRotatef(c.input.tilt + c.input.lookPitch, 0, 0, 1);
  glRotatef(c.input.lookYaw, 0, 1, 0);
}

namespace {

const Label* hudLineAt(const GameFlow& flow) {
  const Text* line = flow.hudLine().at(flow.now());
  return line ? &line->current() : nullptr;
}

}  // namespace

OverlayFrame overlayFrame(Client& c) {
  GameFlow& flow = c.flow;
  // Filled by position, so the order must follow OverlayFrame's members. The HUD line, null when
  // none is due, and the review are pointers into the flow.
  OverlayFrame frame{OverlayFonts{c.fonts.orange, c.fonts.title, c.fonts.buttons},
                     flow.state(),
                     hudModelOf(flow.state(), flow.history(), flow.score()),
                     flow.score(),
                     static_cast<int>(c.window.width()),
                     static_cast<int>(c.window.height()),
                     c.input.pickedName,
                     flow.clock().leftSeconds(flow.now()),
                     flow.clock().warns(flow.now()),
                     hudLineAt(flow),
                     &flow.review()};
  frame.clockRows = clockRows(flow.clock(), flow.now());
  frame.noClock = flow.clock().control().kind == ClockKind::None;
  frame.hintButton = flow.advice().on() && awaitsHumanMove(flow.state().phase);
  if (flow.advice().current()) frame.leadLine = leadLine(*flow.advice().current());
  return frame;
}

}  // namespace korvo::app
