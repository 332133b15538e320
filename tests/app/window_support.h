#pragma once
// Drives the real programs for the window tests: korvo_server and Korvo run
// as child processes (loopback, the Xvfb display of the environment), the
// window is moved, clicked and typed at with xdotool, and screenshots taken
// with ImageMagick are kept in <build>/test-screenshots/ and read as pixels.
// Every wait is bounded; children are killed and reaped when they go.

#include <sys/types.h>
#include <array>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/child_process.h"

namespace korvo::test {

using namespace std::chrono_literals;

// The screenshot folder, beside the bin folder.
std::string screenshotFolder();
// Where the clients of these tests keep their games (XDG_DATA_HOME), beside
// the bin folder.
std::string dataFolder();

// A decoded screenshot, RGB rows from the top.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  struct Rgb {
    int r = 0, g = 0, b = 0;
  };
  // Mean colour of the (2 radius + 1) square around (x, y), leaving out
  // red pixels (the marker on the last stone played is no part of its colour).
  Rgb mean(int x, int y, int radius = 2) const;
  // Share of pixels in the rectangle that differ from `other` by more than
  // 40 in some channel.
  double differenceFrom(const Shot& other, int x0, int y0, int x1, int y1) const;
  // Pixels in the rectangle for which `test` holds.
  template <typename Test>
  int count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        if (test(Rgb{rgb[i], rgb[i + 1], rgb[i + 2]})) ++n;
      }
    return n;
  }
};

bool isDark(const Shot::Rgb& c);
bool isBright(const Shot::Rgb& c);
bool isRed(const Shot::Rgb& c);
bool isGreen(const Shot::Rgb& c);
// A white stone, also on its shaded side: light grey, where the wood is brown.
bool isLightGrey(const Shot::Rgb& c);

// Window pixel of board point (X, Y) of an N x N board in the client's
// start pose (looking down from the board's start height, a field of 45
// degrees high) in a window of that size.
struct Pixel {
  int x = 0;
  int y = 0;
};
Pixel boardPixel(int x, int y, int n, int width = 800, int height = 600);

// The Korvo window of a running client.
class Window {
 public:
  // Waits for a window of `pid` titled `title`; id 0 when none came.
  static Window find(pid_t pid, const std::string& title, Duration timeout);
  bool found() const { return m_id != 0; }
  unsigned long id() const { return m_id; }

  // Moves the pointer there (from one pixel aside, so the move is seen).
  void pointAt(int x, int y) const;
  void click(int x, int y) const;
  // Two clicks 250 ms apart, a slow double-click.
  void doubleClick(int x, int y) const;
  // Presses and releases the left button where the pointer already is.
  void clickInPlace() const;
  void key(const std::string& name) const;
  // A key held down, and let go.
  void keyDown(const std::string& name) const;
  void keyUp(const std::string& name) const;
  // Gives the window this size in pixels.
  void resize(int width, int height) const;
  // Puts the window's corner at this point of the screen.
  void moveTo(int x, int y) const;
  // Saves <screenshots>/<name>.png and reads it back.
  std::optional<Shot> shot(const std::string& name) const;

 private:
  unsigned long m_id = 0;
};

// Runs a shell command; true when it exits with 0. Output is dropped.
bool run(const std::string& command);
// Runs a command and gives its standard output.
std::string capture(const std::string& command);

// korvo_server on loopback, its log collected.
class Server : public ChildProcess {
 public:
  Server();
  // Accepted moves as logged: (player, X, Y, kind) of each request.
  struct Move {
    int player, x, y, kind;
  };
  std::vector<Move> validatedMoves() const;
};

// A server that listens; none when the port stayed taken for half a minute
// (by another program's server).
std::unique_ptr<Server> startServer();

// The last `count` bytes of a log, for failure messages.
std::string tail(const std::string& text, size_t count = 1500);

// ASAN_OPTIONS for a process that runs the GL driver: without the leak
// check, whose reports at exit name the driver's own blocks.
std::string clientSanitizerOptions();

// A fresh empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// Korvo with the working directory at `folder` (the bin folder by default;
// a folder that holds a Korvo of its own runs that one),
// in Portuguese (LC_ALL=C) and with settings of its own (XDG_CONFIG_HOME in
// a fresh folder); `env` adds to or overrides that environment.
class Client : private TempFolder, public ChildProcess {
 public:
  // Games it keeps go to gamesFolder().
  explicit Client(const std::string& folder = binFolder(), const std::string& host = "127.0.0.1",
                  const std::vector<std::string>& args = {},
                  const std::map<std::string, std::string>& env = {});
  // The folder that XDG_CONFIG_HOME names for this client.
  const std::string& configFolder() const { return TempFolder::path(); }
  // Waits for the main window and its first drawn frame.
  bool waitForWindow(Duration timeout = 15s);
  const Window& window() const { return m_window; }
  // The window is up and drawn.
  bool ready() const { return m_ready; }

 private:
  Window m_window;
  bool m_ready = false;
};

// Whether a program ended because it could not connect to the X display.
bool lostDisplay(const ChildProcess& child);
// For failure messages: says so when the program lost the display, else "".
std::string displayNote(const ChildProcess& child);

// A client that shows some window (its own or a box) or has ended; one that
// could not reach the display (a busy virtual screen now and then refuses a
// connection) is started again, a few times at most.
std::unique_ptr<Client> launchClient(const std::string& folder = binFolder(),
                                     const std::string& host = "127.0.0.1",
                                     const std::vector<std::string>& args = {},
                                     const std::map<std::string, std::string>& env = {});
// A client whose main window is up and drawn, with the same retries.
std::unique_ptr<Client> startClient(const std::vector<std::string>& args = {},
                                    const std::map<std::string, std::string>& env = {});

// Menu item positions in the window, for clicking.
namespace menu {
constexpr Pixel kModeHumans{400, 283};
constexpr Pixel kModeComputers{400, 336};
constexpr Pixel kOpen{400, 389};
constexpr Pixel kOptions{400, 443};
constexpr Pixel kExit{400, 496};
constexpr Pixel kConfirmLevels{400, 512};
// Options' summary of the game, which leads to the game screen.
constexpr Pixel kGame{175, 240};
constexpr Pixel kConfirmOptions{400, 512};
constexpr Pixel kCancelOptions{575, 512};
constexpr Pixel kTimeDown{100, 400};  // the − and + beside the time per move
constexpr Pixel kTimeUp{537, 400};
constexpr Pixel kResign{400, 368};
constexpr Pixel kBackToGame{400, 432};
constexpr Pixel kBackToMain{400, 464};  // on the level screens
// The game screen: its boards, handicap stones, usual komis and back.
constexpr Pixel kBoard9{337, 160};
constexpr Pixel kBoard13{425, 160};
constexpr Pixel kBoard19{525, 160};
constexpr Pixel kNoHandicap{337, 224};
constexpr Pixel handicapStones(int n) { return {452 + 45 * (n - 2), 224}; }
constexpr Pixel komiChoice(int i) { return {237 + 100 * i, 288}; }  // 0.5, 5.5, 6.5, 7.5
constexpr Pixel kGameBack{400, 512};
// The game screen's clock: its kind (a click goes to the next), the steps
// of the number chosen, and byo-yomi's numbers (main time, periods, the
// period's seconds).
constexpr Pixel kClockKind{337, 384};
constexpr Pixel kClockUp{112, 440};
constexpr Pixel byoYomiNumber(int i) { return std::array<Pixel, 3>{{{212, 440}, {387, 440}, {487, 440}}}[i]; }
}  // namespace menu

// The text of a file, empty when it cannot be read.
inline std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// On Options: the game screen, the choices clicked there, and back.
inline void chooseOnGameScreen(const Window& window, std::initializer_list<Pixel> choices) {
  window.click(menu::kGame.x, menu::kGame.y);
  for (const Pixel& p : choices) window.click(p.x, p.y);
  window.click(menu::kGameBack.x, menu::kGameBack.y);
}

// HUD buttons.
constexpr Pixel kPassButton{768, 384};
constexpr Pixel kUndoButton{768, 480};

// Polls `test` every 100 ms until it holds or `timeout` has passed.
template <typename Test>
bool eventually(Duration timeout, Test test) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (test()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(100ms);
  }
}

}  // namespace korvo::test
