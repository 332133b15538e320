#pragma once
// How a drawn frame reaches the window. A swap waits for vertical blanking
// where the driver offers it and leaves the back buffer undefined. Where
// the renderer draws in software and can copy the back buffer to the
// window instead, frames are copied: the back buffer then still holds the
// frame, and the next one draws again only what moves.

namespace korvo::app {

// Once the window's GL context is current: swap interval 1, and the choice
// between swapping and copying.
void enableFramePacing();

// Shows the back buffer of a width x height window; true when the back
// buffer still holds the frame afterwards.
bool presentFrame(int width, int height);

}  // namespace korvo::app
