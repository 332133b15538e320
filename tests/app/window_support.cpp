/*
 * Drives the client and the server as separate programs and looks at them from outside, through
 * their output and the X display. Commands go through run and capture to xdotool, which finds
 * windows and sends input, and to ImageMagick, whose pictures become a Shot that tests probe by
 * pixel. A test normally calls startServer, then startClient, checks ready() and uses the client's
 * window. Input is sent without an answer from the client, so fixed pauses follow it and tests
 * poll for the effect. A Client owns its temporary settings folder, while the data folder is
 * shared between clients.
 */
#include "tests/app/window_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "client/app/core/board_coordinates.h"
#include "client/render/board_geometry.h"
#include "wire/platform_host.h"

namespace korvo::test {

namespace {

using render::kBoardHeight;
using render::kGridWidth;
// Half of a 45 degree vertical view, in radians. It has to agree with the client's camera, or
// boardPixel points beside the intersections.
constexpr double kHalfFieldOfView = 22.5 * 3.14159265358979 / 180.0;

// Wraps the text in single quotes for the shell; a quote inside closes them, adds an escaped quote
// and opens them again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char ch : text) {
    if (ch == '\'')
      out += "'\\''";
    else
      out += ch;
  }
  return out + "'";
}

}  // namespace

// The result of mkdir is ignored because the folder usually exists already. It makes one level, so
// the parent must be there.
std::string screenshotFolder() {
  const std::string folder = binFolder() + "/../test-screenshots";
  ::mkdir(folder.c_str(), 0755);
  return folder;
}

// Clients use this as XDG_DATA_HOME unless told otherwise, so saved games outlast a client; a test
// that needs it empty clears it itself.
std::string dataFolder() { return binFolder() + "/../test-data"; }

// Starts of a program the display refused before it is given up.
constexpr int kDisplayAttempts = 3;
constexpr Duration kFirstWindowTimeout = 20s;

// Every X tool runs under a time bound: one that hangs on the display
// fails its step instead of stalling the suite.
const std::string kBounded = "timeout 20 ";

// True when the command exits with 0; one cut off by the time bound exits with another code and so
// counts as failed. The text goes through the shell, so callers quote what they insert. The bound
// covers the first program, so pass a single command, not a pipeline.
bool run(const std::string& command) {
  return std::system((kBounded + command + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns standard output alone and drops the exit status, so callers judge by the text, which is
// empty when the pipe cannot be opened. Appending by length keeps zero bytes, which picture data
// contains.
std::string capture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((kBounded + command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// Averages a square of 2 * radius + 1 pixels a side, so radius 1 takes up to 9. Pixels outside the
// picture and red ones are left out, which keeps a red mark from tinting the colour under it. If
// none remain, a default Rgb comes back instead of a division by zero.
Shot::Rgb Shot::mean(int x, int y, int radius) const {
  int r = 0, g = 0, b = 0, n = 0;
  for (int yy = y - radius; yy <= y + radius; ++yy)
    for (int xx = x - radius; xx <= x + radius; ++xx) {
      if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
      // Rows follow one another with three bytes a pixel: in a picture 800 wide, pixel (2, 1)
      // starts at (800 + 2) * 3 = 2406.
      const size_t i = (static_cast<size_t>(yy) * static_cast<size_t>(width) + static_cast<size_t>(xx)) * 3;
      if (isRed({rgb[i], rgb[i + 1], rgb[i + 2]})) continue;
      r += rgb[i];
      g += rgb[i + 1];
      b += rgb[i + 2];
      ++n;
    }
  if (n == 0) return {};
  return {r / n, g / n, b / n};
}

// Gives the share of differing pixels from 0 to 1, with x1 and y1 excluded. Pictures of unequal
// size count as wholly different. The rectangle is not clipped as in mean, so it must lie inside
// the picture. For a 24 x 24 area, a result above 0.3 takes at least 173 of 576 pixels.
double Shot::differenceFrom(const Shot& other, int x0, int y0, int x1, int y1) const {
  if (other.width != width || other.height != height) return 1.0;
  int differing = 0;
  int total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
      bool differs = false;
      // One channel more than 40 apart is enough; smaller shifts in shade are ignored.
      for (size_t k = 0; k < 3; ++k) differs = differs || std::abs(rgb[i + k] - other.rgb[i + k]) > 40;
      differing += differs ? 1 : 0;
      ++total;
    }
  return total == 0 ? 0.0 : static_cast<double>(differing) / total;
}

// Compares the sum, so the average must be under 70. The tests are not exclusive: (200, 0, 0) is
// both dark and red.
bool isDark(const Shot::Rgb& c) { return c.r + c.g + c.b < 3 * 70; }
bool isBright(const Shot::Rgb& c) { return c.r > 190 && c.g > 190 && c.b > 190; }
bool isRed(const Shot::Rgb& c) { return c.r > 150 && c.g < 80 && c.b < 80; }
bool isGreen(const Shot::Rgb& c) { return c.g > 150 && c.r < 110 && c.b < 110; }
bool isLightGrey(const Shot::Rgb& c) { return c.r > 150 && c.b > 150 && std::abs(c.r - c.b) < 30; }

// Turns an intersection, counted from 1 with y = 1 at the top, into a window pixel. On a 9 x 9
// board (5, 5) is four of eight spacings in, so both world offsets are 0 and it lands in the
// middle. n must be above 1, as the spacing divides by n - 1.
Pixel boardPixel(int x, int y, int n, int width, int height) {
  const float spacing = kGridWidth / static_cast<float>(n - 1);
  const double worldX = kGridWidth / 2 - static_cast<float>(y - 1) * spacing;
  const double worldZ = -kGridWidth / 2 + static_cast<float>(x - 1) * spacing;
  // World +x is up on the screen, +z to the right.
  const double eyeHeight = app::boardViewHeight(n);
  // At the board's distance from the eye, half the picture's height spans distance * tan(half
  // angle) world units. The same scale serves the width, as pixels are square.
  const double pixelsPerUnit = (height / 2.0) / ((eyeHeight - kBoardHeight) * std::tan(kHalfFieldOfView));
  return {static_cast<int>(std::lround(width / 2.0 + worldZ * pixelsPerUnit)),
          static_cast<int>(std::lround(height / 2.0 - worldX * pixelsPerUnit))};
}

// Polls until a visible window of the process bears the title, and takes the first id listed.
// xdotool reads the name as a regular expression, so the anchors stop a longer title from
// matching. On a timeout the id stays 0, which callers check with found().
Window Window::find(pid_t pid, const std::string& title, Duration timeout) {
  Window window;
  eventually(timeout, [&] {
    std::istringstream ids(capture("xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name " +
                                   quoted("^" + title + "$")));
    unsigned long id = 0;
    if (ids >> id) window.m_id = id;
    return window.m_id != 0;
  });
  return window;
}

void Window::pointAt(int x, int y) const {
  const std::string w = std::to_string(m_id);
  // Goes to the neighbouring pixel first, so the second move is a real motion even when the
  // pointer already rested on the target.
  run("xdotool mousemove --window " + w + " " + std::to_string(x + 1) + " " + std::to_string(y));
  std::this_thread::sleep_for(50ms);
  run("xdotool mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y));
  std::this_thread::sleep_for(150ms);
}

void Window::click(int x, int y) const {
  pointAt(x, y);
  // No window is named, so the click lands wherever the pointer is; that is why pointAt comes
  // first.
  run("xdotool click 1");
  // Longer than a double-click: the client drops a click that comes just
  // after a click changed its screen.
  std::this_thread::sleep_for(400ms);
}

void Window::doubleClick(int x, int y) const {
  pointAt(x, y);
  // One xdotool call makes both clicks, so the gap is its 250 ms delay without the start of a
  // second process.
  run("xdotool click --repeat 2 --delay 250 1");
  std::this_thread::sleep_for(300ms);
}

// Takes X key names such as "colon" or "Return", and names the window so that the key does not
// depend on the focus.
void Window::key(const std::string& name) const {
  run("xdotool key --window " + std::to_string(m_id) + " " + name);
  std::this_thread::sleep_for(150ms);
}

// For a click where the pointer already is: no motion comes before it, and the pause is shorter
// than after click.
void Window::clickInPlace() const {
  run("xdotool click 1");
  std::this_thread::sleep_for(150ms);
}

// The client sees the key as held until keyUp sends the release, so the two belong in pairs.
void Window::keyDown(const std::string& name) const {
  run("xdotool keydown --window " + std::to_string(m_id) + " " + name);
  std::this_thread::sleep_for(150ms);
}

void Window::keyUp(const std::string& name) const {
  run("xdotool keyup --window " + std::to_string(m_id) + " " + name);
  std::this_thread::sleep_for(150ms);
}

void Window::resize(int width, int height) const {
  run("xdotool windowsize " + std::to_string(m_id) + " " + std::to_string(width) + " " +
      std::to_string(height));
  // xdotool returns without waiting for the new size to take effect, hence the pause.
  std::this_thread::sleep_for(300ms);
}

void Window::moveTo(int x, int y) const {
  run("xdotool windowmove " + std::to_string(m_id) + " " + std::to_string(x) + " " + std::to_string(y));
  std::this_thread::sleep_for(300ms);
}

// The PNG stays in the screenshot folder for a look after a failure, and a later shot of the same
// name replaces it. No value means the capture or the conversion failed, which polling callers
// treat as not yet.
std::optional<Shot> Window::shot(const std::string& name) const {
  const std::string png = screenshotFolder() + "/" + name + ".png";
  // A capture that hangs is cut off and tried again.
  bool taken = false;
  for (int attempt = 0; attempt < 3 && !taken; ++attempt) {
    taken = run("import -window " + std::to_string(m_id) + " " + quoted(png));
  }
  if (!taken) return std::nullopt;
  const std::string ppm = capture("convert " + quoted(png) + " -depth 8 ppm:-");
  // P6 <width> <height> 255, one whitespace, then the RGB bytes.
  std::istringstream header(ppm);
  std::string magic;
  Shot shot;
  int maxValue = 0;
  header >> magic >> shot.width >> shot.height >> maxValue;
  if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) return std::nullopt;
  // After the last number the stream stands on the single whitespace. With the header "P6", "800
  // 600", "255" on three lines that is offset 14, so the pixels begin at 15.
  const auto start = static_cast<size_t>(header.tellg()) + 1;
  const size_t size = static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3;
  // A picture cut short is refused here, before the copy below would read past its end.
  if (ppm.size() < start + size) return std::nullopt;
  shot.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                  ppm.begin() + static_cast<std::ptrdiff_t>(start + size));
  return shot;
}

Server::Server() : ChildProcess(binFolder() + "/korvo_server", {{"KORVO_HOST", "127.0.0.1"}}, binFolder()) {}

// Tries 15 times, since the port may still be taken: up to 2 s for the listening line and 1 s of
// pause, about 45 s in all. Returns null after that, so callers must check.
std::unique_ptr<Server> startServer() {
  for (int attempt = 0; attempt < 15; ++attempt) {
    auto server = std::make_unique<Server>();
    if (server->waitForOutput(wire::kListeningLine, 2s)) return server;
    // Dropped before the pause; left to the end of the loop body, it would be held through the
    // sleep.
    server.reset();
    std::this_thread::sleep_for(1s);
  }
  return nullptr;
}

// Goes by the message in the output, so it works for a child whose standard error is captured too.
bool lostDisplay(const ChildProcess& child) {
  return child.output().find("failed to open display") != std::string::npos;
}

std::string displayNote(const ChildProcess& child) {
  if (!lostDisplay(child)) return {};
  const char* display = std::getenv("DISPLAY");
  return std::string("the program could not connect to the X display ") + (display ? display : "(unset)") +
         ", so nothing it should show came; its output:\n";
}

// Starts again only when the display refused the program; a client that ended for another reason
// is returned as it is, for the test to examine. Error boxes count as windows here, so the caller
// still has to call waitForWindow if it needs the main one.
std::unique_ptr<Client> launchClient(const std::string& folder, const std::string& host,
                                     const std::vector<std::string>& args,
                                     const std::map<std::string, std::string>& env) {
  std::unique_ptr<Client> client;
  for (int attempt = 0; attempt < kDisplayAttempts; ++attempt) {
    client = std::make_unique<Client>(folder, host, args, env);
    // Some window of it shows, or it ends (at once when the display refused it).
    eventually(kFirstWindowTimeout, [&] {
      return client->waitForExit(0ms).has_value() ||
             !capture("xdotool search --onlyvisible --pid " + std::to_string(client->pid()) + " --name .")
                  .empty();
    });
    if (!lostDisplay(*client)) break;
  }
  return client;
}

// launchClient has three tries of its own, so a display that keeps refusing sees up to nine
// starts. The last client is returned even without a window, so tests check ready().
std::unique_ptr<Client> startClient(const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& env) {
  std::unique_ptr<Client> client;
  for (int attempt = 0; attempt < kDisplayAttempts; ++attempt) {
    client = launchClient(binFolder(), "127.0.0.1", args, env);
    if (client->waitForWindow() || !lostDisplay(*client)) break;
  }
  return client;
}

// Marks a cut with dots in front: the last 4 of "abcdef" give "...cdef".
std::string tail(const std::string& text, size_t count) {
  return text.size() <= count ? text : "..." + text.substr(text.size() - count);
}

std::vector<Server::Move> Server::validatedMoves() const {
  // The request line ends with player, X, Y, kind and the mover's captures.
  std::vector<Move> moves;
  std::istringstream lines(output());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Recebido: servidor_jogada_valida(", 0) != 0) continue;
    // The boards come earlier in the line and hold commas of their own, so the numbers are read
    // after the last closing bracket. From "],1,5,5,0,0)" come player 1, x 5, y 5, kind 0 and no
    // captures; a line with fewer than five numbers is skipped.
    const size_t boardsEnd = line.rfind("],");
    Move m{};
    int captures = 0;
    if (boardsEnd != std::string::npos && std::sscanf(line.c_str() + boardsEnd + 2, "%d,%d,%d,%d,%d)",
                                                      &m.player, &m.x, &m.y, &m.kind, &captures) == 5) {
      moves.push_back(m);
    }
  }
  return moves;
}

// The GL driver's blocks outlive its unloading at process exit, where the
// leak checker of a sanitizer build finds them without a module to name;
// the client process is checked for everything else. The core's own leaks
// are caught by its in-process tests.
std::string clientSanitizerOptions() {
  const char* options = std::getenv("ASAN_OPTIONS");
  // Added at the end so that it overrides a detect_leaks already set, while the caller's other
  // options stay.
  return std::string(options != nullptr ? options : "") + ":detect_leaks=0";
}

namespace {

std::map<std::string, std::string> clientEnvironment(const std::string& host, const std::string& configFolder,
                                                     const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> env = {
      {"KORVO_HOST", host}, {"LIBGL_ALWAYS_SOFTWARE", "1"},    {"ASAN_OPTIONS", clientSanitizerOptions()},
      {"LC_ALL", "C"},      {"XDG_CONFIG_HOME", configFolder}, {"XDG_DATA_HOME", dataFolder()}};
  // The extras go in last and so replace the defaults, which lets a test redirect a settings or
  // data folder.
  for (const auto& [key, value] : extra) env[key] = value;
  return env;
}

// Prefers a Korvo copied into the folder, and otherwise takes the built one, which then runs with
// that folder as its working folder. A failed lookup counts as absent instead of throwing.
std::string clientProgram(const std::string& folder) {
  const std::string own = folder + "/Korvo";
  std::error_code ec;
  return std::filesystem::exists(own, ec) ? own : binFolder() + "/Korvo";
}

}  // namespace

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp writes the unique name over the six X's in place. If it fails, the path stays empty
  // and the destructor has nothing to remove.
  if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

// The temporary folder must be made before the process, whose environment carries its path. Bases
// are built in the order the class declares them, whatever the order written here, so TempFolder
// has to be declared first.
Client::Client(const std::string& folder, const std::string& host, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env)
    : TempFolder("korvo_config_"),
      ChildProcess(clientProgram(folder), clientEnvironment(host, TempFolder::path(), env), folder,
                   ChildOutput::Merged, args) {}

// The timeout applies twice, to finding the window and to its first picture, so the call can take
// about double. Ready means that at least one pixel is not dark.
bool Client::waitForWindow(Duration timeout) {
  m_window = Window::find(pid(), "Korvo", timeout);
  if (!m_window.found()) return false;
  // The window opens black before start-up has loaded what it draws.
  m_ready = eventually(timeout, [&] {
    const std::optional<Shot> shot = m_window.shot("first_frame");
    return shot &&
           shot->count(0, 0, shot->width, shot->height, [](const Shot::Rgb& c) { return !isDark(c); }) > 0;
  });
  return m_ready;
}

}  // namespace korvo::test
