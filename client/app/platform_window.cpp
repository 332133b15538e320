#include "client/app/platform_window.h"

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

}  // namespace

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
