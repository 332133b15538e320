#include "client/app/view/message_box.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/app/core/message_box_layout.h"
#include "client/app/view/platform_window.h"
#include "client/engine/error_line.h"
#include "wire/utf8.h"

namespace korvo::app {

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 130;
constexpr int kIconX = 20;
constexpr int kIconY = 20;
constexpr int kIconSize = 40;
constexpr int kTextX = 80;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonY = kHeight - kButtonHeight - 14;
constexpr int kButtonX = (kWidth - kButtonWidth) / 2;
constexpr int kTextMargin = 16;
constexpr int kTextTop = kIconY + 4;
constexpr int kLineGap = 2;
// Captions are ours and short; a title bar shows no more.
constexpr size_t kMostCaptionBytes = 200;

unsigned long colour(Display* display, const char* name, unsigned long fallback) {
  XColor exact;
  XColor screen;
  const Colormap map = DefaultColormap(display, DefaultScreen(display));
  if (XAllocNamedColor(display, map, name, &screen, &exact) == 0) return fallback;
  return screen.pixel;
}

struct Painter {
  Display* display;
  Window window;
  GC gc;
  XFontStruct* font;
  unsigned long black, white, grey, red;
  std::vector<std::string> lines;
  bool buttonDown = false;

  void paint() const {
    XSetForeground(display, gc, grey);
    XFillRectangle(display, window, gc, 0, 0, kWidth, kHeight);
    // The error icon: a red disc with a white cross.
    XSetForeground(display, gc, red);
    XFillArc(display, window, gc, kIconX, kIconY, kIconSize, kIconSize, 0, 360 * 64);
    XSetForeground(display, gc, white);
    XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
    constexpr int inset = 12;
    XDrawLine(display, window, gc, kIconX + inset, kIconY + inset, kIconX + kIconSize - inset,
              kIconY + kIconSize - inset);
    XDrawLine(display, window, gc, kIconX + kIconSize - inset, kIconY + inset, kIconX + inset,
              kIconY + kIconSize - inset);
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    XSetForeground(display, gc, black);
    const int lineHeight = font->ascent + font->descent + kLineGap;
    int y = kTextTop + font->ascent;
    for (const std::string& line : lines) {
      XDrawString(display, window, gc, kTextX, y, line.c_str(), static_cast<int>(line.size()));
      y += lineHeight;
    }
    XSetForeground(display, gc, buttonDown ? grey : white);
    XFillRectangle(display, window, gc, kButtonX, kButtonY, kButtonWidth, kButtonHeight);
    XSetForeground(display, gc, black);
    XDrawRectangle(display, window, gc, kButtonX, kButtonY, kButtonWidth, kButtonHeight);
    const char* ok = "OK";
    const int okWidth = XTextWidth(font, ok, 2);
    XDrawString(display, window, gc, kButtonX + (kButtonWidth - okWidth) / 2,
                kButtonY + (kButtonHeight + font->ascent - font->descent) / 2, ok, 2);
    XFlush(display);
  }
};

// The lines of `text` that the box shows between the icon's top and the
// button.
std::vector<std::string> textLines(std::string_view text, XFontStruct* font) {
  const int lineHeight = font->ascent + font->descent + kLineGap;
  const int room = kButtonY - kLineGap - kTextTop - font->ascent - font->descent;
  const size_t maxLines = static_cast<size_t>(std::max(0, room / lineHeight) + 1);
  const auto measure = [font](std::string_view line) {
    return XTextWidth(font, line.data(), static_cast<int>(line.size()));
  };
  return boxLines(text, kWidth - kTextX - kTextMargin, maxLines, measure);
}

bool insideButton(int x, int y) {
  return x >= kButtonX && x < kButtonX + kButtonWidth && y >= kButtonY && y < kButtonY + kButtonHeight;
}

// A fixed-size dialog window centred on the screen, titled `caption` in
// both title forms and tagged with this process's id; not yet mapped.
Window createBoxWindow(Display* display, std::string_view caption, Atom deleteWindow) {
  const int screen = DefaultScreen(display);
  const int x = (DisplayWidth(display, screen) - kWidth) / 2;
  const int y = (DisplayHeight(display, screen) - kHeight) / 2;
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, kWidth, kHeight, 1,
                                            BlackPixel(display, screen), WhitePixel(display, screen));

  const std::string latinCaption = toLatin1(wire::cutUtf8(caption, kMostCaptionBytes));
  XStoreName(display, window, latinCaption.c_str());
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const std::string title = wire::cutUtf8(caption, kMostCaptionBytes);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  // A dialog of fixed size.
  XSizeHints hints{};
  hints.flags = PPosition | PMinSize | PMaxSize;
  hints.x = x;
  hints.y = y;
  hints.min_width = hints.max_width = kWidth;
  hints.min_height = hints.max_height = kHeight;
  XSetWMNormalHints(display, window, &hints);
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  // Lets tools find the box by the process that shows it.
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XSelectInput(display, window,
               ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  return window;
}

// Runs the box until Return, Enter, Escape, the OK button or the window
// manager closes it; true when the window was destroyed meanwhile.
bool runEvents(Painter& painter, Atom deleteWindow) {
  Display* display = painter.display;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case Expose:
        if (event.xexpose.count == 0) painter.paint();
        break;
      case MapNotify: XSetInputFocus(display, painter.window, RevertToParent, CurrentTime); break;
      case KeyPress: {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape) return false;
        break;
      }
      case ButtonPress:
        if (event.xbutton.button == Button1 && insideButton(event.xbutton.x, event.xbutton.y)) {
          painter.buttonDown = true;
          painter.paint();
        }
        break;
      case ButtonRelease:
        if (event.xbutton.button == Button1 && painter.buttonDown) {
          painter.buttonDown = false;
          if (insideButton(event.xbutton.x, event.xbutton.y)) return false;
          painter.paint();
        }
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) return false;
        break;
      case DestroyNotify: return true;
      default: break;
    }
  }
}

void runBox(Display* display, std::string_view caption, std::string_view text) {
  const int screen = DefaultScreen(display);
  const unsigned long black = BlackPixel(display, screen);
  const unsigned long white = WhitePixel(display, screen);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const Window window = createBoxWindow(display, caption, deleteWindow);

  XFontStruct* font = XLoadQueryFont(display, "-*-helvetica-medium-r-normal--12-*-*-*-*-*-iso8859-1");
  if (font == nullptr) font = XLoadQueryFont(display, "fixed");
  if (font == nullptr) {
    XDestroyWindow(display, window);
    return;
  }
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XSetFont(display, gc, font->fid);
  Painter painter{display,
                  window,
                  gc,
                  font,
                  black,
                  white,
                  colour(display, "gray85", white),
                  colour(display, "red3", black),
                  textLines(text, font)};

  XMapRaised(display, window);
  const bool destroyed = runEvents(painter, deleteWindow);
  XFreeGC(display, gc);
  XFreeFont(display, font);
  if (!destroyed) XDestroyWindow(display, window);
  XFlush(display);
}

}  // namespace

void showErrorBox(std::string_view caption, std::string_view text) {
  engine::writeErrorLine(std::string(caption) + ": " + std::string(text));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  runBox(display, caption, text);
  XCloseDisplay(display);
  // Clicks and keys given to the game's window meanwhile are not replayed.
  dropQueuedInput();
}

}  // namespace korvo::app
