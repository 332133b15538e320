#include "client/app/view/platform_window.h"

// Last: the X headers define names such as None.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>

namespace korvo::app {

namespace {

// The window as it was before it covered the screen by itself.
struct Placement {
  bool covering = false;
  int x = 0, y = 0, width = 0, height = 0;
};
Placement g_placement;
unsigned g_inputDrops = 0;

// Whether a window manager that speaks the desktop's window hints runs:
// it names its own window on the root window.
bool managerOffersFullScreen(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

// Mouse and key events, the core ones and those of the input extension
// (GLUT takes the mouse through it where the server has it).
Bool isInput(Display*, XEvent* event, XPointer inputExtension) {
  switch (event->type) {
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case KeyPress:
    case KeyRelease: return True;
    case GenericEvent:
      return event->xcookie.extension == *reinterpret_cast<int*>(inputExtension) ? True : False;
    default: return False;
  }
}

}  // namespace

void dropQueuedInput() {
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr) return;
  // What the server still holds for the window comes into the queue first.
  XSync(display, False);
  int inputExtension = -1, event = 0, error = 0;
  if (!XQueryExtension(display, "XInputExtension", &inputExtension, &event, &error)) inputExtension = -1;
  XEvent dropped;
  while (XCheckIfEvent(display, &dropped, isInput, reinterpret_cast<XPointer>(&inputExtension)) == True) {
  }
  ++g_inputDrops;
}

unsigned inputDrops() { return g_inputDrops; }

bool windowHasKeyboard() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable ours = glXGetCurrentDrawable();
  if (display == nullptr || ours == 0) return true;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == PointerRoot) return true;
  // Keys sent to a window manager's frame around ours come to ours.
  Window w = ours;
  for (int depth = 0; depth < 16 && w != 0; ++depth) {
    if (w == focus) return true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, w, &root, &parent, &children, &count) == 0) return true;
    if (children != nullptr) XFree(children);
    if (w == root) break;
    w = parent;
  }
  return false;
}

void toggleFullScreen() {
  Display* display = glXGetCurrentDisplay();
  if (display != nullptr && managerOffersFullScreen(display) && !g_placement.covering) {
    glutFullScreenToggle();
    return;
  }
  Placement& p = g_placement;
  if (p.covering) {
    glutPositionWindow(p.x, p.y);
    glutReshapeWindow(p.width, p.height);
    p.covering = false;
    return;
  }
  p = {true, glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
       glutGet(GLUT_WINDOW_HEIGHT)};
  glutPositionWindow(0, 0);
  glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
}

}  // namespace korvo::app
