#pragma once
// The window's X side beyond GLUT. Full screen: a window manager that
// offers it is asked for it; without one the window is moved to the
// screen's corner and given the screen's size, and put back as it was on
// the next toggle. Input queued while something else held the program (an
// error box) is dropped, not replayed.

namespace korvo::app {

// F11: full screen on, or back to the window as it was.
void toggleFullScreen();

// Drops the window's mouse and key events that wait in the queue or at the
// X server, and counts the drop.
void dropQueuedInput();
// How many times input was dropped so far.
unsigned inputDrops();

// Whether keys may come to the window: it holds the keyboard, or the
// keyboard follows the pointer (no window manager). True without X.
bool windowHasKeyboard();

}  // namespace korvo::app
