#include "client/app/view/still_drawing.h"

#include <GL/gl.h>

#include <array>

#include "client/app/view/client.h"
#include "client/render/drawn_area_gl.h"
#include "client/render/model.h"

namespace korvo::app {

namespace {

// The largest stencil value that marks a frame's tiles; 0 without a stencil.
int largestMark() {
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  return bits <= 0 ? 0 : bits >= 8 ? 255 : (1 << bits) - 1;
}

// Each frame marks its tiles with a value of its own, so no pass has to
// take the last frame's marks away; the stencil is cleared only when the
// values come round again.
int nextMark(Client& c, int largest) {
  c.stencilMark = c.stencilMark % largest + 1;
  if (c.stencilMark == 1 && !c.stencilClear) glClear(GL_STENCIL_BUFFER_BIT);
  c.stencilClear = false;
  return c.stencilMark;
}

// The still part drawn, kept or put back whole, on cleared buffers.
void drawWholeStillPart(Client& c, StillUse use, const StillKey& key, const FrameParts& parts,
                        const std::optional<render::ReducedSize>& reduced) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  c.stencilMark = 0;
  c.stencilClear = true;
  switch (use) {
    case StillUse::PutBack: c.stillPixels.put(); break;
    case StillUse::Draw:
      if (reduced) c.reducedFrame.begin(*reduced);
      parts.still();
      break;
    case StillUse::DrawAndKeep:
      parts.still();
      if (!c.stillPixels.take(key.window[0], key.window[1])) c.still.forget();
      break;
  }
}

FrameDrawn drawWholeFrame(Client& c, StillUse use, const StillKey& key, const FrameParts& parts) {
  const std::optional<render::ReducedSize> reduced = use == StillUse::Draw ? parts.reduced : std::nullopt;
  drawWholeStillPart(c, use, key, parts, reduced);
  render::startNotingDrawn(key.window[0], key.window[1]);
  parts.moving();
  c.moving = render::stopNotingDrawn();
  if (reduced) {
    // What moves lies in the reduced picture's pixels; stretched, it may
    // be anywhere.
    c.reducedFrame.stretch(key.window[0], key.window[1]);
    c.moving.note({0, 0, key.window[0], key.window[1]}, true);
  }
  render::startLoggingItems();
  parts.overlay(false);
  c.overlayItems = render::stopLoggingItems();
  return reduced ? FrameDrawn::Reduced : FrameDrawn::Whole;
}

// The overlay's items as this frame will draw them, with nothing drawn, and
// the GL state, the matrices and the overlay's animation as they were: the
// overlay leaves the 2D state's modelview behind, and what moves is drawn
// after this.
std::vector<render::DrawnItem> overlayItemsOf(Client& c, const FrameParts& parts) {
  const Overlay animation = c.overlay;
  std::array<float, 16> projection{}, modelview{};
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  render::startLoggingItems();
  render::setDrawingNothing(true);
  parts.overlay(true);
  render::setDrawingNothing(false);
  std::vector<render::DrawnItem> items = render::stopLoggingItems();
  glPopAttrib();
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(modelview.data());
  c.overlay = animation;
  return items;
}

void drawOnTiles(Client& c, const StillKey& key, const FrameParts& parts) {
  const int width = key.window[0];
  const int height = key.window[1];
  const int largest = largestMark();
  const bool clipOverlay = largest > 0;
  const int mark = clipOverlay ? nextMark(c, largest) : 0;
  std::vector<render::DrawnItem> items = overlayItemsOf(c, parts);
  // The tiles redrawn: where the last frame's moving part was, and where
  // the overlay changed (everywhere it lies, without a stencil to clip it).
  render::DrawnArea live;
  live.reset(width, height);
  live.add(c.moving);
  if (clipOverlay) {
    render::noteChangedItems(c.overlayItems, items, live);
  } else {
    for (const std::vector<render::DrawnItem>* list : {&c.overlayItems, &items})
      for (const render::DrawnItem& item : *list) live.note(item.rect, false);
  }
  c.stillPixels.putInside(live, mark);
  // What moves gets the still part under it before it draws anywhere new.
  render::setBeforeDrawing([&c, &live, mark](std::span<const render::PixelRect> rects) {
    const render::DrawnArea fresh = live.takeNewTiles(rects);
    c.stillPixels.putInside(fresh, mark);
  });
  render::startNotingDrawn(width, height);
  parts.moving();
  c.moving = render::stopNotingDrawn();
  render::setBeforeDrawing({});
  if (clipOverlay) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, mark, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    render::setDrawingOnly(&live);
  }
  parts.overlay(false);
  render::setDrawingOnly(nullptr);
  if (clipOverlay) glDisable(GL_STENCIL_TEST);
  c.overlayItems = std::move(items);
}

}  // namespace

StillKey stillKeyOfView(const Client& c, StillView view) {
  StillKey key;
  key.view = view;
  key.scene = c.flow.state().scene;
  key.modelChanges = render::Model::changes();
  key.window = {static_cast<int>(c.window.width()), static_cast<int>(c.window.height())};
  glGetIntegerv(GL_VIEWPORT, key.viewport.data());
  glGetFloatv(GL_PROJECTION_MATRIX, key.projection.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, key.modelview.data());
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

FrameDrawn drawFramePicture(Client& c, const StillKey& key, const FrameParts& parts) {
  if (c.plainFrames) {
    const FrameDrawn drawn = drawWholeFrame(c, StillUse::Draw, key, parts);
    c.lastStillKept = false;
    return drawn;
  }
  const StillUse use = c.still.next(key);
  const int width = key.window[0];
  const int height = key.window[1];
  // The last frame, still in the back buffer, stood on the very pixels kept.
  FrameDrawn drawn = FrameDrawn::Whole;
  const bool lastFrameHeld =
      c.backBufferKept && c.lastStillKept && c.moving.width() == width && c.moving.height() == height;
  if (use == StillUse::PutBack && lastFrameHeld && c.stillPixels.canPutInside() &&
      c.stillPixels.width() == width && c.stillPixels.height() == height) {
    drawOnTiles(c, key, parts);
    drawn = FrameDrawn::OnTiles;
  } else {
    drawn = drawWholeFrame(c, use, key, parts);
  }
  c.lastStillKept = use == StillUse::PutBack || (use == StillUse::DrawAndKeep && c.stillPixels.taken());
  return drawn;
}

}  // namespace korvo::app
