#pragma once
// What a frame of the window is seen through: the camera with the view's
// rotations, what the overlays read, and what picking depends on.

#include "client/app/view/input_state.h"
#include "client/app/view/overlay.h"

namespace korvo::app {

struct Client;

// What picking depends on in this frame, besides the pointer.
PickView pickViewOf(const Client& c);

// Camera and view rotations on the current (identity) modelview.
void applyView(Client& c);

// What the overlays read this frame.
OverlayFrame overlayFrame(Client& c);

}  // namespace korvo::app
