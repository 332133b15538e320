#pragma once
// Full screen for the window, on X. A window manager that offers full
// screen is asked for it; without one the window is moved to the screen's
// corner and given the screen's size, and put back as it was on the next
// toggle.

namespace korvo::app {

// F11: full screen on, or back to the window as it was.
void toggleFullScreen();

}  // namespace korvo::app
