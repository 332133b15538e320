// The whole client against the real server, driven through its window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

class WindowGame : public WindowWithServer {
 protected:
  void clickPoint(int x, int y, int n) const {
    const Pixel p = boardPixel(x, y, n);
    window().click(p.x, p.y);
  }
};

TEST_F(WindowGame, TitleMenuFollowsThePointerAndItsExitItemEndsWithZero) {
  const Shot title = shot("title_menu");
  // Before a game the menu is white: no red anywhere but the credits line.
  EXPECT_LT(title.count(0, 150, 800, 540, isRed), 50);
  EXPECT_GT(title.count(100, 150, 700, 520, isBright), 2000);

  window().pointAt(menu::kExit.x, menu::kExit.y);
  const Shot hovered = shot("title_menu_exit_hovered");
  // The hovered item grows by half; the other items stay as they were.
  EXPECT_GT(hovered.differenceFrom(title, 250, 470, 550, 525), 0.1);
  EXPECT_LT(hovered.differenceFrom(title, 0, 150, 800, 330), 0.06);

  window().click(menu::kExit.x, menu::kExit.y);
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

TEST_F(WindowGame, ComputersPlayOnNineByNineThroughTheirLevelScreen) {
  window().click(menu::kOptions.x, menu::kOptions.y);
  chooseOnGameScreen(window(), {menu::kBoard9});
  window().click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  window().click(menu::kModeComputers.x, menu::kModeComputers.y);
  const Shot levels = shot("level_screen");
  // The current levels (3 and 6) show green, the others red.
  EXPECT_GT(levels.count(0, 150, 800, 400, isGreen), 200);
  EXPECT_GT(levels.count(0, 150, 800, 400, isRed), 1000);
  window().click(menu::kConfirmLevels.x, menu::kConfirmLevels.y);

  ASSERT_TRUE(server->waitForOutput("Recebido: servidor_inicializa(3,6,9)", 10s)) << tail(server->output());
  ASSERT_TRUE(eventually(60s, [&] { return movesLogged() >= 3; })) << tail(server->output());
  const Shot game = shot("computer_game_9x9");
  const std::vector<Server::Move> moves = server->validatedMoves();
  // Black (2) opened, white (1) answered; both stones have landed by now.
  ASSERT_EQ(moves[0].player, 2);
  ASSERT_EQ(moves[1].player, 1);
  ASSERT_EQ(moves[0].kind, 1);
  ASSERT_EQ(moves[1].kind, 1);
  EXPECT_TRUE(isDark(stoneAt(game, moves[0].x, moves[0].y, 9)));
  // Seen from the 9 x 9 camera's height, a white stone's side is light grey.
  EXPECT_TRUE(isLightGrey(stoneAt(game, moves[1].x, moves[1].y, 9)));
  // The HUD's numbers are red, in the top right corner.
  EXPECT_GT(game.count(650, 0, 800, 330, isRed), 100);
}

// Chosen on the game screen: 13 x 13 with two handicap stones. They show
// at once, White's click is the first move the server judges, and the
// board's points are picked where they are drawn.
TEST_F(WindowGame, HandicapGameOnThirteenByThirteenFromTheGameScreen) {
  window().click(menu::kOptions.x, menu::kOptions.y);
  window().click(menu::kGame.x, menu::kGame.y);
  window().click(menu::kBoard13.x, menu::kBoard13.y);
  window().click(menu::handicapStones(2).x, menu::handicapStones(2).y);
  std::this_thread::sleep_for(300ms);
  const Shot screen = shot("game_screen_13x13_two_stones");
  // Three current choices in green: the board, the stones and the komi 0.5.
  EXPECT_GT(screen.count(320, 140, 460, 180, isGreen), 30) << "13";
  EXPECT_GT(screen.count(440, 200, 480, 240, isGreen), 10) << "2 stones";
  EXPECT_GT(screen.count(200, 265, 280, 305, isGreen), 30) << "komi 0.5";
  // A komi out of range is refused in place, its line red; mended, taken.
  for (const char* key : {"6", "0", "Return"}) window().key(key);
  std::this_thread::sleep_for(300ms);
  const Shot refused = shot("game_screen_komi_refused");
  EXPECT_GT(refused.count(100, 318, 700, 350, isRed), 100);
  EXPECT_GT(refused.count(620, 265, 720, 305, isRed), 30) << "the komi typed stays";
  for (const char* key : {"BackSpace", "Return"}) window().key(key);
  window().click(menu::kGameBack.x, menu::kGameBack.y);
  window().click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  const std::string file = client->configFolder() + "/korvo/korvo.conf";
  ASSERT_TRUE(eventually(5s, [&] { return fileText(file).find("komi = 6\n") != std::string::npos; }))
      << fileText(file);
  EXPECT_NE(fileText(file).find("board = 13\n"), std::string::npos) << fileText(file);
  EXPECT_NE(fileText(file).find("handicap = 2\n"), std::string::npos) << fileText(file);
  window().click(menu::kModeHumans.x, menu::kModeHumans.y);
  ASSERT_TRUE(server->waitForOutput("Recebido: servidor_inicializa(3,6,13)", 10s)) << tail(server->output());
  std::this_thread::sleep_for(800ms);
  const Shot start = shot("handicap_13x13_start");
  EXPECT_TRUE(isDark(stoneAt(start, 4, 10, 13))) << "D4";
  EXPECT_TRUE(isDark(stoneAt(start, 10, 4, 13))) << "K10";
  EXPECT_FALSE(isDark(stoneAt(start, 7, 7, 13)));
  clickPoint(7, 7, 13);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  const Server::Move first = server->validatedMoves()[0];
  EXPECT_EQ(first.player, 1) << "White moves first";
  EXPECT_EQ(first.x, 7);
  EXPECT_EQ(first.y, 7);
  std::this_thread::sleep_for(2s);
  clickPoint(1, 13, 13);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 2; })) << tail(server->output());
  EXPECT_EQ(server->validatedMoves()[1].player, 2);
  EXPECT_EQ(server->validatedMoves()[1].x, 1);
  EXPECT_EQ(server->validatedMoves()[1].y, 13);
  std::this_thread::sleep_for(2s);
  const Shot played = shot("handicap_13x13_two_moves");
  EXPECT_FALSE(isDark(stoneAt(played, 7, 7, 13))) << "White's stone";
  EXPECT_TRUE(isDark(stoneAt(played, 1, 13, 13))) << "Black's in the corner";
}

TEST_F(WindowGame, HumanClicksPlaceStonesAndThePassAndUndoButtonsWork) {
  startHumanGame();
  clickPoint(4, 4, 19);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  const Server::Move first = server->validatedMoves()[0];
  EXPECT_EQ(first.player, 2);
  EXPECT_EQ(first.x, 4);
  EXPECT_EQ(first.y, 4);
  EXPECT_EQ(first.kind, 1);
  std::this_thread::sleep_for(2s);  // the stone falls, the turn passes
  const Shot placed = shot("human_game_first_stone");
  EXPECT_TRUE(isDark(stoneAt(placed, 4, 4, 19)));
  EXPECT_FALSE(isDark(stoneAt(placed, 16, 16, 19)));

  // White clicks the occupied point: nothing is sent.
  clickPoint(4, 4, 19);
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(movesLogged(), 1u);

  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 2; })) << tail(server->output());
  EXPECT_EQ(server->validatedMoves()[1].player, 1);
  EXPECT_EQ(server->validatedMoves()[1].kind, 2);
  std::this_thread::sleep_for(500ms);

  // Both human: each undo takes back one move, the pass and then the stone.
  window().click(kUndoButton.x, kUndoButton.y);
  window().click(kUndoButton.x, kUndoButton.y);
  std::this_thread::sleep_for(500ms);
  const Shot undone = shot("human_game_after_undo");
  EXPECT_FALSE(isDark(stoneAt(undone, 4, 4, 19)));
  // Black is to move again, on the empty board.
  clickPoint(10, 10, 19);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 3; })) << tail(server->output());
  EXPECT_EQ(server->validatedMoves()[2].player, 2);
}

TEST_F(WindowGame, EscapeOpensTheInGameMenuAndBackResumesTheGame) {
  startHumanGame();
  const Shot game = shot("pause_game_before");
  window().key("Escape");
  std::this_thread::sleep_for(300ms);
  const Shot paused = shot("pause_in_game_menu");
  EXPECT_GT(paused.differenceFrom(game, 0, 0, 640, 600), 0.3);
  // The board under the menu takes no clicks.
  clickPoint(10, 10, 19);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(movesLogged(), 0u);

  window().click(menu::kBackToGame.x, menu::kBackToGame.y);
  std::this_thread::sleep_for(300ms);
  const Shot resumed = shot("pause_resumed");
  EXPECT_LT(resumed.differenceFrom(game, 0, 0, 640, 600), 0.05);
  clickPoint(3, 16, 19);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  EXPECT_EQ(server->validatedMoves()[0].x, 3);
  EXPECT_EQ(server->validatedMoves()[0].y, 16);
}

TEST_F(WindowGame, TwoPassesLeadToMarkingAndTheCountButtonToTheScoreTable) {
  startHumanGame();
  clickPoint(4, 4, 19);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  std::this_thread::sleep_for(2s);
  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 2; })) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 3; })) << tail(server->output());
  std::this_thread::sleep_for(500ms);

  // Marking: a click on the stone toggles its group.
  clickPoint(4, 4, 19);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_marca(", 5s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  const Shot marking = shot("marking_phase");
  // The stone marked dead shows translucent: lighter than a live black stone.
  EXPECT_FALSE(isDark(stoneAt(marking, 4, 4, 19)));

  // The count button stands where the pass button was.
  window().click(kPassButton.x, kPassButton.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_pontuacao(", 5s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  const Shot score = shot("score_table");
  // The table's labels are green, its numbers red, in the top left corner.
  EXPECT_GT(score.count(0, 0, 400, 300, isGreen), 300);
  EXPECT_GT(score.count(0, 0, 400, 300, isRed), 100);
  // The rest of the board's upper half shows as it did while marking (the
  // whole board is dame once the one stone is dead).
  EXPECT_LT(score.differenceFrom(marking, 400, 0, 690, 300), 0.02);
}

TEST_F(WindowGame, UndoAfterTwoPassesTakesThePassBackAndDropsTheMarks) {
  startHumanGame();
  clickPoint(4, 4, 19);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  std::this_thread::sleep_for(2s);
  for (size_t passes = 2; passes <= 3; ++passes) {
    window().click(kPassButton.x, kPassButton.y);
    ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == passes; })) << tail(server->output());
    std::this_thread::sleep_for(500ms);
  }
  clickPoint(4, 4, 19);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_marca(", 5s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  ASSERT_FALSE(isDark(stoneAt(shot("undo_marked"), 4, 4, 19)));

  // Undo stands under the count button, where it stood during play.
  window().click(kUndoButton.x, kUndoButton.y);
  std::this_thread::sleep_for(500ms);
  const Shot back = shot("undo_after_two_passes");
  EXPECT_TRUE(isDark(stoneAt(back, 4, 4, 19))) << "the mark is gone";
  // Black passed second and moves again: a click plays a stone.
  clickPoint(10, 10, 19);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 4; })) << tail(server->output());
  const Server::Move again = server->validatedMoves()[3];
  EXPECT_EQ(again.player, 2);
  EXPECT_EQ(again.kind, 1);
  EXPECT_EQ(again.x, 10);
}

}  // namespace
}  // namespace korvo::test
