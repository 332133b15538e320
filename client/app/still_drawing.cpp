/*
 * Draws the unchanging part of a frame as cheaply as the last frame allows, then records where the
 * moving part lands. A frame takes its key from stillKeyOfView, calls drawStillPart, draws what
 * moves and calls endMovingPart. The order matters because c.moving carries over between frames:
 * drawStillPart reads the last frame's area before endMovingPart replaces it.
 */
#include "client/app/still_drawing.h"

#include <GL/gl.h>

#include "client/app/client.h"
#include "client/render/drawn_area_gl.h"
#include "client/render/model.h"

namespace korvo::app {

StillKey stillKeyOfView(const Client& c, StillView view) {
  StillKey key;
  key.view = view;
  key.scene = c.flow.state().scene;
  key.modelChanges = render::Model::changes();
  key.window = {static_cast<int>(c.window.width()), static_cast<int>(c.window.height())};
  glGetIntegerv(GL_VIEWPORT, key.viewport.data());
  glGetFloatv(GL_PROJECTION_MATRIX, key.projection.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, key.modelview.data());
  // Fills twenty floats: three positions from slots 0, 4 and 8, then two spot directions from 12
  // and 16.
  float* at = key.lights.data();
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2}) {
    glGetLightfv(light, GL_POSITION, at);
    at += 4;
  }
  for (GLenum light : {GL_LIGHT1, GL_LIGHT2}) {
    // Three numbers: the fourth slot stays zero.
    glGetLightfv(light, GL_SPOT_DIRECTION, at);
    at += 4;
  }
  return key;
}

void drawStillPart(Client& c, const StillKey& key, const std::function<void()>& draw) {
  const StillUse use = c.still.next(key);
  const int width = key.window[0];
  const int height = key.window[1];
  // The last frame, still in the back buffer, stood on the very pixels kept.
  const bool lastFrameHeld =
      c.backBufferKept && c.lastStillKept && c.moving.width() == width && c.moving.height() == height;
  if (use == StillUse::PutBack && lastFrameHeld && c.stillPixels.canPutInside() &&
      c.stillPixels.width() == width && c.stillPixels.height() == height) {
    c.stillPixels.putInside(c.moving);
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    switch (use) {
      case StillUse::PutBack: c.stillPixels.put(); break;
      case StillUse::Draw: draw(); break;
      case StillUse::DrawAndKeep:
        draw();
        // Without stored pixels a later PutBack would have nothing to show, so the key is dropped.
        if (!c.stillPixels.take(width, height)) c.still.forget();
        break;
    }
  }
  // False after a plain Draw or a failed take, which makes the next frame clear the whole buffer.
  c.lastStillKept = use == StillUse::PutBack || (use == StillUse::DrawAndKeep && c.stillPixels.taken());
  render::startNotingDrawn(width, height);
}

void endMovingPart(Client& c) { c.moving = render::stopNotingDrawn(); }

}  // namespace korvo::app
