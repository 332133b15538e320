// What a player sees and clicks in the real client against the real
// server: the view after a look begun in the menu, buttons that appear
// under a still pointer, the logo over the game's menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/app/window_support.h"

namespace korvo::test {
namespace {

class WindowView : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    server = startServer();
    ASSERT_TRUE(server) << "the server's port stayed taken";
    client = startClient();
    ASSERT_TRUE(client->ready()) << client->output();
    ASSERT_TRUE(server->waitForOutput("Cliente aceite", 10s)) << tail(server->output());
    window().pointAt(20, 20);
  }

  const Window& window() const { return client->window(); }

  Shot shot(const std::string& name) const {
    std::optional<Shot> s = window().shot(name);
    EXPECT_TRUE(s.has_value()) << "no screenshot " << name;
    return s.value_or(Shot{});
  }

  void startHumanGame() {
    window().click(menu::kModeHumans.x, menu::kModeHumans.y);
    ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
    std::this_thread::sleep_for(500ms);
  }

  size_t movesLogged() const { return server->validatedMoves().size(); }

  std::unique_ptr<Server> server;
  std::unique_ptr<Client> client;
};

TEST_F(WindowView, ReleasingALookKeyHeldSinceTheMenuKeepsTheView) {
  startHumanGame();
  const Shot before = shot("look_before");
  const auto lit = [](const Shot::Rgb& c) { return !isDark(c); };
  ASSERT_GT(before.count(0, 0, 640, 600, lit), 200000) << "the board shows";
  window().key("Escape");
  window().keyDown("c");
  window().key("Escape");
  window().keyUp("c");
  std::this_thread::sleep_for(300ms);
  const Shot after = shot("look_released_after_menu");
  EXPECT_LT(after.differenceFrom(before, 0, 0, 640, 600), 0.05) << "the scene stays as it was";

  // A look begun in the game still snaps back when c is let go.
  window().keyDown("c");
  window().keyUp("c");
  std::this_thread::sleep_for(300ms);
  EXPECT_LT(shot("look_in_game").differenceFrom(before, 0, 0, 640, 600), 0.05);
}

TEST_F(WindowView, ButtonsThatAppearUnderAStillPointerTakeTheNextClick) {
  startHumanGame();
  const Pixel p = boardPixel(4, 4, 19);
  window().click(p.x, p.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  std::this_thread::sleep_for(2s);  // the stone lands, white's turn
  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 2; })) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  // The pass button went while the pass was judged and came back for black.
  window().clickInPlace();
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 3; })) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  // Two passes: the count button stands where the pass button was.
  window().clickInPlace();
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_pontuacao(", 5s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  const Shot score = shot("still_pointer_score");
  ASSERT_GT(score.count(100, 0, 700, 400, isGreen), 300) << "the score table shows";
  // The replay button came in the count button's place.
  window().clickInPlace();
  std::this_thread::sleep_for(300ms);
  const Shot replay = shot("still_pointer_replay");
  EXPECT_LT(replay.count(100, 0, 700, 400, isGreen), 50) << "the replay hides the score table";
}

TEST_F(WindowView, TheLogoOverTheGamesMenuKeepsItsColours) {
  // The logo sits above the first item, centred at the top.
  constexpr int kLeft = 180, kTop = 20, kRight = 620, kBottom = 120;
  const Shot title = shot("logo_title_menu");
  const int redOnTitle = title.count(kLeft, kTop, kRight, kBottom, isRed);
  startHumanGame();
  window().key("Escape");
  std::this_thread::sleep_for(300ms);
  const Shot paused = shot("logo_game_menu");
  EXPECT_LT(paused.count(kLeft, kTop, kRight, kBottom, isRed), redOnTitle + 200);
  EXPECT_GT(paused.count(kLeft, kTop, kRight, kBottom, isBright), 200) << "the white stone stays white";
}

}  // namespace
}  // namespace korvo::test
