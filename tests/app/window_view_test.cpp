// What a player sees and clicks in the real client against the real
// server: the view after a look begun in the menu, buttons that appear
// under a still pointer, the logo over the game's menu, dark panels behind
// the texts, and small windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

// Share of the rectangle's pixels that are dark.
double darkShare(const Shot& s, int x0, int y0, int x1, int y1) {
  return static_cast<double>(s.count(x0, y0, x1, y1, isDark)) / ((x1 - x0) * (y1 - y0));
}

// Where a point of the 800 x 600 layout lands in a w x h window: the menu
// scales about the top centre, the HUD buttons about the top right.
double layoutScale(int w, int h) { return std::min(h / 600.0, w / 800.0); }
Pixel inMenu(Pixel p, int w, int h) {
  const double u = layoutScale(w, h);
  return Pixel{static_cast<int>(w / 2.0 + (p.x - 400) * u), static_cast<int>(p.y * u)};
}
Pixel inHud(Pixel p, int w, int h) {
  const double u = layoutScale(w, h);
  return Pixel{static_cast<int>(w + (p.x - 800) * u), static_cast<int>(p.y * u)};
}

using WindowView = WindowWithServer;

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

TEST_F(WindowView, DarkPanelsLieBehindTheMenuTextsAndTheScoreTable) {
  window().click(menu::kModeComputers.x, menu::kModeComputers.y);
  std::this_thread::sleep_for(300ms);
  const Shot levels = shot("panel_level_screen");
  // Between the level rows, where the upright board shows through.
  EXPECT_GT(darkShare(levels, 150, 100, 650, 470), 0.6);
  window().click(menu::kBackToMain.x, menu::kBackToMain.y);

  startHumanGame();
  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 2; })) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_pontuacao(", 5s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  const Shot table = shot("panel_score_table");
  // The table stands in the top left corner.
  EXPECT_GT(table.count(0, 0, 400, 300, isGreen), 300) << "the labels keep their colour";
  EXPECT_GT(table.count(0, 0, 400, 300, isRed), 100) << "the numbers keep theirs";
  EXPECT_GT(darkShare(table, 20, 30, 330, 170), 0.7) << "the board is darkened behind the table";
  // The row numbers along the board's left edge go under the table: no
  // white of theirs between its green labels and red figures.
  const auto white = [](const Shot::Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  EXPECT_LT(table.count(70, 40, 115, 175, white), 10) << "coordinates over the table";
}

TEST_F(WindowView, SmallWindowsKeepTheMenuAndTheHudInsideAndPickable) {
  constexpr int kW = 400, kH = 300;
  window().resize(kW, kH);
  const Shot menuShot = shot("small_window_menu");
  ASSERT_EQ(menuShot.width, kW) << "the window took the new size";
  // The exit item, last of the main menu, shows inside the window.
  const Pixel exitItem = inMenu(menu::kExit, kW, kH);
  EXPECT_GT(menuShot.count(exitItem.x - 20, exitItem.y - 6, exitItem.x + 20, exitItem.y + 6, isBright), 20);

  const Pixel humans = inMenu(menu::kModeHumans, kW, kH);
  window().click(humans.x, humans.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  const Pixel pass = inHud(kPassButton, kW, kH);
  window().click(pass.x, pass.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  EXPECT_EQ(server->validatedMoves()[0].kind, 2) << "black passed through the small button";

  constexpr int kSmallestW = 320, kSmallestH = 240;
  window().resize(kSmallestW, kSmallestH);
  window().key("Escape");
  std::this_thread::sleep_for(300ms);
  const Pixel exitInGame = inMenu(menu::kExit, kSmallestW, kSmallestH);
  window().click(exitInGame.x, exitInGame.y);
  const Window box = Window::find(client->pid(), "Sair", 10s);
  ASSERT_TRUE(box.found()) << "the exit item was picked, and asks first in a game";
  box.key("Return");
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

}  // namespace
}  // namespace korvo::test
