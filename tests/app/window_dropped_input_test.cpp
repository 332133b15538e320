// Input the player did not mean for what shows now is dropped: the second
// click of a double-click that changed the screen, and clicks given to the
// window while an error box held the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

namespace fs = std::filesystem;

constexpr Pixel kModeHumanComputer{400, 240};

using DoubleClick = WindowWithServer;

TEST_F(DoubleClick, OnConfirmInOptionsDoesNotQuitThroughTheExitBeneath) {
  window().click(menu::kOptions.x, menu::kOptions.y);
  window().doubleClick(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  std::this_thread::sleep_for(700ms);
  EXPECT_FALSE(client->waitForExit(0ms).has_value()) << "the exit item took the second click";
  // The title menu took the first click's confirmation and still answers.
  window().click(menu::kExit.x, menu::kExit.y);
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

TEST_F(DoubleClick, OnConfirmOfALevelScreenPlaysNoMove) {
  window().click(kModeHumanComputer.x, kModeHumanComputer.y);
  window().doubleClick(menu::kConfirmLevels.x, menu::kConfirmLevels.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(movesLogged(), 0u) << "the second click played black's first move";
  // A click of its own plays.
  const Pixel p = boardPixel(4, 4, 19);
  window().click(p.x, p.y);
  EXPECT_TRUE(eventually(5s, [&] { return movesLogged() >= 1; })) << tail(server->output());
}

TEST(ErrorBox, ClicksGivenToTheWindowMeanwhileAreNotReplayed) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  fs::create_directories(dataFolder());
  const std::string file = (fs::path(dataFolder()) / "not_a_game.sgf").string();
  std::ofstream(file) << "(;GM[3]SZ[8])";
  std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  std::unique_ptr<Client> client = launchClient(binFolder(), "127.0.0.1", {file});
  const Window box = Window::find(client->pid(), "Erro ao abrir partida", 20s);
  ASSERT_TRUE(box.found()) << client->output();
  const Window game = Window::find(client->pid(), "Korvo", 10s);
  ASSERT_TRUE(game.found()) << "the game's window shows behind the box";
  // Where the title menu's mode stands, clear of the box in the screen's middle.
  game.click(menu::kModeHumans.x, menu::kModeHumans.y);
  game.click(menu::kModeHumans.x, menu::kModeHumans.y);
  box.key("Return");
  ASSERT_TRUE(client->waitForWindow()) << client->output();
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(server->output().find("Recebido: servidor_inicializa"), std::string::npos)
      << "a click made during the box started a game\n"
      << client->output();
  // The title menu answers clicks made after the box.
  client->window().click(menu::kExit.x, menu::kExit.y);
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

}  // namespace
}  // namespace korvo::test
