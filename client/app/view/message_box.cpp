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
constexpr int kButtonGap = 20;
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

// The box's buttons, in Latin-1, side by side and centred; the first is
// the answer of Return.
struct Buttons {
  std::vector<std::string> labels;

  int left(size_t i) const {
    const int count = static_cast<int>(labels.size());
    const int all = count * kButtonWidth + (count - 1) * kButtonGap;
    return (kWidth - all) / 2 + static_cast<int>(i) * (kButtonWidth + kButtonGap);
  }
  // The button at (x, y), or -1.
  int at(int x, int y) const {
    for (size_t i = 0; i < labels.size(); ++i) {
      if (x >= left(i) && x < left(i) + kButtonWidth && y >= kButtonY && y < kButtonY + kButtonHeight)
        return static_cast<int>(i);
    }
    return -1;
  }
};

struct Painter {
  Display* display;
  Window window;
  GC gc;
  XFontStruct* font;
  unsigned long black, white, grey, red, blue;
  std::vector<std::string> lines;
  Buttons buttons;
  bool question = false;
  int buttonDown = -1;

  void paintIcon() const {
    XSetForeground(display, gc, question ? blue : red);
    XFillArc(display, window, gc, kIconX, kIconY, kIconSize, kIconSize, 0, 360 * 64);
    XSetForeground(display, gc, white);
    if (question) {
      // A question: a white question mark on a blue disc.
      const int width = XTextWidth(font, "?", 1);
      XDrawString(display, window, gc, kIconX + (kIconSize - width) / 2,
                  kIconY + (kIconSize + font->ascent - font->descent) / 2, "?", 1);
      return;
    }
    // An error: a red disc with a white cross.
    XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
    constexpr int inset = 12;
    XDrawLine(display, window, gc, kIconX + inset, kIconY + inset, kIconX + kIconSize - inset,
              kIconY + kIconSize - inset);
    XDrawLine(display, window, gc, kIconX + kIconSize - inset, kIconY + inset, kIconX + inset,
              kIconY + kIconSize - inset);
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
  }

  void paint() const {
    XSetForeground(display, gc, grey);
    XFillRectangle(display, window, gc, 0, 0, kWidth, kHeight);
    paintIcon();
    XSetForeground(display, gc, black);
    const int lineHeight = font->ascent + font->descent + kLineGap;
    int y = kTextTop + font->ascent;
    for (const std::string& line : lines) {
      XDrawString(display, window, gc, kTextX, y, line.c_str(), static_cast<int>(line.size()));
      y += lineHeight;
    }
    for (size_t i = 0; i < buttons.labels.size(); ++i) {
      const int x = buttons.left(i);
      XSetForeground(display, gc, buttonDown == static_cast<int>(i) ? grey : white);
      XFillRectangle(display, window, gc, x, kButtonY, kButtonWidth, kButtonHeight);
      XSetForeground(display, gc, black);
      XDrawRectangle(display, window, gc, x, kButtonY, kButtonWidth, kButtonHeight);
      const std::string& label = buttons.labels[i];
      const int length = static_cast<int>(label.size());
      const int width = XTextWidth(font, label.data(), length);
      XDrawString(display, window, gc, x + (kButtonWidth - width) / 2,
                  kButtonY + (kButtonHeight + font->ascent - font->descent) / 2, label.data(), length);
    }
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
               ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   StructureNotifyMask);
  return window;
}

// How a box was closed.
struct Closed {
  int answer = -1;  // the button chosen, -1 for none (Escape, closed)
  bool destroyed = false;
};

// Runs the box until Return or Enter (the first button), Escape, a button
// or the window manager closes it.
Closed runEvents(Painter& painter, Atom deleteWindow) {
  Display* display = painter.display;
  const int escape = painter.question ? -1 : 0;
  KeySym pressedKey = NoSymbol;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case Expose:
        if (event.xexpose.count == 0) painter.paint();
        break;
      case MapNotify: XSetInputFocus(display, painter.window, RevertToParent, CurrentTime); break;
      // A key acts when it is let go, so that its release does not reach
      // the game's window after the box (an Escape there would leave the
      // menu the box was asked from).
      case KeyPress: pressedKey = XLookupKeysym(&event.xkey, 0); break;
      case KeyRelease: {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key != pressedKey) break;
        if (key == XK_Return || key == XK_KP_Enter) return Closed{0};
        if (key == XK_Escape) return Closed{escape};
        break;
      }
      case ButtonPress:
        if (event.xbutton.button == Button1) {
          painter.buttonDown = painter.buttons.at(event.xbutton.x, event.xbutton.y);
          painter.paint();
        }
        break;
      case ButtonRelease:
        if (event.xbutton.button == Button1 && painter.buttonDown >= 0) {
          const int down = painter.buttonDown;
          painter.buttonDown = -1;
          if (painter.buttons.at(event.xbutton.x, event.xbutton.y) == down) return Closed{down};
          painter.paint();
        }
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) return Closed{escape};
        break;
      case DestroyNotify: return Closed{escape, true};
      default: break;
    }
  }
}

// Shows the box and gives the button chosen (-1 for none).
int runBox(Display* display, std::string_view caption, std::string_view text, Buttons buttons,
           bool question) {
  const int screen = DefaultScreen(display);
  const unsigned long black = BlackPixel(display, screen);
  const unsigned long white = WhitePixel(display, screen);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const Window window = createBoxWindow(display, caption, deleteWindow);

  XFontStruct* font = XLoadQueryFont(display, "-*-helvetica-medium-r-normal--12-*-*-*-*-*-iso8859-1");
  if (font == nullptr) font = XLoadQueryFont(display, "fixed");
  if (font == nullptr) {
    XDestroyWindow(display, window);
    return -1;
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
                  colour(display, "RoyalBlue3", black),
                  textLines(text, font),
                  std::move(buttons),
                  question};

  XMapRaised(display, window);
  const Closed closed = runEvents(painter, deleteWindow);
  XFreeGC(display, gc);
  XFreeFont(display, font);
  if (!closed.destroyed) XDestroyWindow(display, window);
  XFlush(display);
  return closed.answer;
}

}  // namespace

void showErrorBox(std::string_view caption, std::string_view text) {
  engine::writeErrorLine(std::string(caption) + ": " + std::string(text));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  runBox(display, caption, text, Buttons{{"OK"}}, false);
  XCloseDisplay(display);
  // Clicks and keys given to the game's window meanwhile are not replayed.
  dropQueuedInput();
}

bool askYesNo(std::string_view caption, std::string_view text, std::string_view yes, std::string_view no) {
  Display* display = XOpenDisplay(nullptr);
  // Without a box nothing was agreed to.
  if (display == nullptr) return false;
  const int answer = runBox(display, caption, text, Buttons{{toLatin1(yes), toLatin1(no)}}, true);
  XCloseDisplay(display);
  dropQueuedInput();
  return answer == 0;
}

}  // namespace korvo::app
