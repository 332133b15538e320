#pragma once
// Input on a game opened from a file: arrows (held ones step at a steady
// pace), Page Up/Down, Home and End, the mouse wheel and the move slider.

#include <string>

namespace korvo::app {

struct Client;

// A special key went down or came up; false when it is not the review's.
bool reviewKeyDown(Client& c, int key);
void reviewKeyUp(Client& c, int key);
// The wheel, or the left button on the slider (pointer in GLUT pixels, y
// from the top); false when the button is not the review's.
bool reviewWheel(Client& c, int button, int state);
bool reviewLeftButton(Client& c, int state, int x, int y);
// While the slider is held: true, and the position under the pointer shows.
bool reviewDrag(Client& c, int x, int y);
// Once a frame: the steps a held arrow owes.
void stepHeldReviewKeys(Client& c);
// GLUT's entry and window-status callbacks: a pointer that left, a window
// hidden or covered may keep a held arrow's release away, so it stops.
void onWindowEntry(int state);
void onWindowStatus(int state);

// The Open screen's choice: the file's game shows (true), or its box says
// why not.
bool openGameFromMenu(Client& c, const std::string& path);
// The player's home folder, for a typed "~"; "" when unknown.
std::string homeFolder();

}  // namespace korvo::app
