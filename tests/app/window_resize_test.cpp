// Resizing the real client's window, on both ways of showing a frame
// (copying the back buffer, as on software renderers, and swapping): every
// size up to the screen's and full screen draws the whole frame in place,
// and a click plays the point it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

constexpr int kScreenWidth = 1280;  // the Xvfb screen of the tests
constexpr int kScreenHeight = 1024;

// Where a point of the 800 x 600 menu layout lands in a w x h window: it
// scales about the top centre.
Pixel inMenu(Pixel p, int w, int h) {
  const double u = std::min(h / 600.0, w / 800.0);
  return Pixel{static_cast<int>(w / 2.0 + (p.x - 400) * u), static_cast<int>(p.y * u)};
}

double share(const Shot& s, int x0, int y0, int x1, int y1, bool (*test)(const Shot::Rgb&)) {
  return static_cast<double>(s.count(x0, y0, x1, y1, test)) / ((x1 - x0) * (y1 - y0));
}
bool isLit(const Shot::Rgb& c) { return !isDark(c); }
// The menu's cream letters over its dark panel, smoothed as they are in a
// small window.
bool isLetter(const Shot::Rgb& c) { return c.r + c.g + c.b > 3 * 150; }

// The title menu drawn whole and in place in a w x h window: the logo's red
// at the top centre, the exit item where it is picked, and the board's
// wooden edge along the bottom centre (a frame drawn at another size leaves
// it black, one shifted leaves the logo out of place).
void expectWholeTitleMenu(const Shot& s, int w, int h, const std::string& what) {
  ASSERT_EQ(s.width, w) << what;
  ASSERT_EQ(s.height, h) << what;
  const Pixel logoFrom = inMenu({180, 20}, w, h);
  const Pixel logoTo = inMenu({620, 120}, w, h);
  EXPECT_GT(share(s, logoFrom.x, logoFrom.y, logoTo.x, logoTo.y, isRed), 0.01) << what << ": the logo";
  const Pixel exitFrom = inMenu({340, 486}, w, h);
  const Pixel exitTo = inMenu({460, 506}, w, h);
  EXPECT_GT(s.count(exitFrom.x, exitFrom.y, exitTo.x, exitTo.y, isLetter), 8) << what << ": the exit item";
  EXPECT_GT(share(s, w * 3 / 10, h - h / 40 - 2, w * 7 / 10, h - 1, isLit), 0.8)
      << what << ": the bottom edge";
}

// KORVO_PRESENT as the client gets it: unset (frames copied on the
// software renderer) or "swap".
class WindowResize : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    server = startServer();
    ASSERT_TRUE(server) << "the server's port stayed taken";
    std::map<std::string, std::string> env;
    if (*GetParam() != '\0') env["KORVO_PRESENT"] = GetParam();
    client = startClient({}, env);
    ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
    ASSERT_TRUE(server->waitForOutput("Cliente aceite", 10s)) << tail(server->output());
    window().moveTo(0, 0);
    window().pointAt(2, 2);
  }
  void TearDown() override {
    client.reset();
    server.reset();
  }
  const Window& window() const { return client->window(); }
  size_t movesLogged() const { return server->validatedMoves().size(); }
  std::string name(const std::string& what) const {
    return std::string("resize_") + (*GetParam() != '\0' ? GetParam() : "copy") + "_" + what;
  }
  // The window at w x h, drawn whole: the client still runs.
  Shot resized(int w, int h) {
    window().resize(w, h);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(client->waitForExit(0ms).has_value()) << "the client ended at " << w << "x" << h << "\n"
                                                       << tail(client->output());
    return takeShot(window(), name(std::to_string(w) + "x" + std::to_string(h)));
  }

  std::unique_ptr<Server> server;
  std::unique_ptr<Client> client;
};

TEST_P(WindowResize, EverySizeDrawsTheWholeFrameInPlace) {
  struct Size {
    int w, h;
  };
  // Up past 600 rows, to the screen's size, down to the smallest, back.
  for (const Size size : {Size{1024, 768}, Size{kScreenWidth, kScreenHeight}, Size{640, 480}, Size{320, 240},
                          Size{1100, 620}, Size{800, 600}}) {
    const Shot s = resized(size.w, size.h);
    expectWholeTitleMenu(s, size.w, size.h, std::to_string(size.w) + "x" + std::to_string(size.h));
    if (HasFatalFailure()) return;
  }
  // F11 covers the screen and gives the window back as it was.
  window().key("F11");
  std::this_thread::sleep_for(600ms);
  expectWholeTitleMenu(takeShot(window(), name("full_screen")), kScreenWidth, kScreenHeight, "full screen");
  window().key("F11");
  std::this_thread::sleep_for(600ms);
  expectWholeTitleMenu(takeShot(window(), name("full_screen_left")), 800, 600, "after full screen");
}

TEST_P(WindowResize, AClickPlaysThePointItShowsAfterResizing) {
  window().resize(1024, 768);
  int w = 640, h = 480;
  window().resize(w, h);
  const Pixel humans = inMenu(menu::kModeHumans, w, h);
  window().click(humans.x, humans.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  struct Case {
    int w, h, x, y;
  };
  const Case cases[] = {{640, 480, 4, 4}, {1024, 768, 16, 10}, {320, 240, 10, 16}};
  size_t played = 0;
  for (const Case& c : cases) {
    window().resize(c.w, c.h);
    const Pixel p = boardPixel(c.x, c.y, 19, c.w, c.h);
    window().click(p.x, p.y);
    ++played;
    ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == played; })) << tail(server->output());
    const Server::Move move = server->validatedMoves().back();
    EXPECT_EQ(move.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(move.y, c.y) << c.w << "x" << c.h;
    // Off the pointer, so the preview stone does not stand in for the stone.
    window().pointAt(2, 2);
    std::this_thread::sleep_for(2s);  // the stone lands
    const Shot s = takeShot(window(), name("stone_" + std::to_string(c.w)));
    const Shot::Rgb stone = s.mean(p.x, p.y, std::max(1, c.h / 200));
    const bool blackMoved = played % 2 == 1;
    EXPECT_TRUE(blackMoved ? isDark(stone) : isBright(stone))
        << "the stone shows where the click was, at " << c.w << "x" << c.h << ": " << stone.r << ","
        << stone.g << "," << stone.b;
  }
}

INSTANTIATE_TEST_SUITE_P(BothWaysOfShowing, WindowResize, ::testing::Values("", "swap"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(*info.param != '\0' ? info.param : "copy");
                         });

}  // namespace
}  // namespace korvo::test
