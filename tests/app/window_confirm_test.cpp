// Giving up a game in progress asks first: resigning or quitting does
// nothing until the player says yes in the box.
#include <gtest/gtest.h>

#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

class WindowConfirm : public WindowWithServer {
 protected:
  // Two humans play on 19 x 19; black's first stone is on the board.
  void startGameWithAMove() {
    startHumanGame();
    if (HasFatalFailure()) return;
    playAt(4, 4, 1);
  }
  void playAt(int x, int y, size_t moves) {
    const Pixel p = boardPixel(x, y, 19);
    window().click(p.x, p.y);
    ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == moves; })) << tail(server->output());
    std::this_thread::sleep_for(500ms);
  }
  // Opens the in-game menu unless it shows, picks `item` and gives the box
  // that asks.
  Window ask(const Pixel& item, const char* caption, bool menuShown = false) {
    if (!menuShown) {
      window().key("Escape");
      std::this_thread::sleep_for(300ms);
    }
    window().click(item.x, item.y);
    return Window::find(client->pid(), caption, 10s);
  }
};

TEST_F(WindowConfirm, ResigningEndsTheGameOnlyOnceConfirmed) {
  startGameWithAMove();
  if (HasFatalFailure()) return;
  const Window box = ask(menu::kResign, "Desistir");
  ASSERT_TRUE(box.found()) << "resigning asks first";
  box.key("Escape");
  std::this_thread::sleep_for(500ms);
  window().click(menu::kBackToGame.x, menu::kBackToGame.y);
  std::this_thread::sleep_for(500ms);
  playAt(16, 16, 2);
  if (HasFatalFailure()) return;
  EXPECT_EQ(server->validatedMoves()[1].player, 1) << "the game went on: white moved";

  const Window again = ask(menu::kResign, "Desistir");
  ASSERT_TRUE(again.found());
  again.key("Return");
  std::this_thread::sleep_for(500ms);
  // The title menu again: its first human mode starts a second game.
  window().click(menu::kModeHumans.x, menu::kModeHumans.y);
  EXPECT_TRUE(eventually(10s, [&] {
    const std::string log = server->output();
    return log.find("Enviado: servidor_inicializa_ok") != log.rfind("Enviado: servidor_inicializa_ok");
  })) << tail(server->output());
}

TEST_F(WindowConfirm, QuittingAGameInProgressEndsKorvoOnlyOnceConfirmed) {
  startGameWithAMove();
  if (HasFatalFailure()) return;
  const Window box = ask(menu::kExit, "Sair");
  ASSERT_TRUE(box.found()) << "quitting a game asks first";
  box.key("Escape");
  EXPECT_EQ(client->waitForExit(2s), std::nullopt) << "no means Korvo goes on";
  const Window again = ask(menu::kExit, "Sair", true);
  ASSERT_TRUE(again.found()) << client->output();
  again.key("Return");
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

}  // namespace
}  // namespace korvo::test
