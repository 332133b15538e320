#pragma once
// The five input callbacks of the window (mouse button, drag, passive
// motion, key press, key release) and the menu actions they lead to.

namespace korvo::app {

struct Client;

void onMouseButton(int button, int state, int x, int y);
void onDrag(int x, int y);
void onPassiveMotion(int x, int y);
void onKeyPress(unsigned char key, int x, int y);
void onKeyRelease(unsigned char key, int x, int y);
// F11: full screen on or off. Arrows, Page Up/Down, Home and End: step
// through a game opened from a file.
void onSpecialKey(int key, int x, int y);
void onSpecialKeyRelease(int key, int x, int y);

// What choosing the menu item `name` does (names of no item do nothing).
void selectMenuItem(Client& c, int name);

// Whether the window repeats held keys (only on the options screen).
void setKeyRepeat(bool on);

}  // namespace korvo::app
