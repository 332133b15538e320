#pragma once
// How a drawn frame reaches the window. A swap waits for vertical blanking
// where the driver offers it and leaves the back buffer undefined. Where
// the renderer draws in software and can copy the back buffer to the
// window instead, frames are copied: the back buffer then still holds the
// frame, and the next one draws again only what moves. KORVO_PRESENT=swap
// in the environment keeps the swaps on every renderer.

namespace korvo::app {

// Once the window's GL context is current: swap interval 1, and the choice
// between swapping and copying.
void enableFramePacing();
// Whether the renderer draws in software (render/moving_frames.h), as
// found when frame pacing was enabled.
bool rendererDrawsInSoftware();

// Before a frame is drawn in a width x height window. A software renderer
// takes the window's size anew only after a swap, and a copy at another
// size than the one it holds lands shifted or is refused by the X server:
// when the size changed since the last frame (or a copy was refused), the
// last frame is swapped out once, so this one draws at the window's size.
// False when the back buffer no longer holds the last frame.
bool prepareFrame(int width, int height);

// Shows the back buffer of a width x height window; true when the back
// buffer still holds the frame afterwards.
bool presentFrame(int width, int height);

}  // namespace korvo::app
