#pragma once
// The GL side of the still part of a frame (still_part.h): its key as
// OpenGL holds it, and the frame's picture drawn in three parts over it.
//
// A frame whose back buffer still holds the last one, over the same kept
// still part, redraws only tiles: those where the last frame drew what
// moves, those where the overlay changed (found by a first pass over the
// overlay that draws nothing), and those that what moves now is about to
// draw on. Each such tile gets the still part back first; the overlay is
// then drawn on those tiles alone, through the stencil.

#include <cstdint>
#include <functional>
#include <optional>

#include "client/app/core/still_part.h"
#include "client/render/moving_frames.h"

namespace korvo::app {

struct Client;

// The key of a view drawn from here on in the client's window: the
// viewport, both matrices and the lights as placed, with the model changes
// so far. The stones are the caller's to set.
StillKey stillKeyOfView(const Client& c, StillView view);

struct FrameParts {
  std::function<void()> still;   // what the key stands for
  std::function<void()> moving;  // 3D, drawn over the still part
  // The 2D overlay, last. With `dry` it animates nothing and calls no game
  // rule, since it runs a second time in the same frame.
  std::function<void(bool dry)> overlay;
  // When set, a frame that draws its still part anew (not one that keeps
  // it or puts it back) draws the 3D parts at this reduced size and
  // stretches them over the window before the overlay.
  std::optional<render::ReducedSize> reduced;
};

enum class FrameDrawn : std::uint8_t {
  Whole,    // on cleared buffers
  Reduced,  // the same, its 3D parts at the reduced size
  OnTiles,  // over the last frame, on some tiles
};

// Draws the frame's picture and says how. Without a back buffer to build
// on, the buffers are cleared and the still part drawn (and kept, when the
// key held steady) or the kept pixels put back whole.
FrameDrawn drawFramePicture(Client& c, const StillKey& key, const FrameParts& parts);

}  // namespace korvo::app
