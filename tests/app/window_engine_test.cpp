// A human game against GNU Go through the window: the engine is listed in
// motores.conf, chosen on the Options row, and answers the human's stones.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "tests/app/window_support.h"
#include "tests/engine/engine_support.h"

namespace korvo::test {
namespace {

constexpr Pixel kOpponentRow{400, 472};
constexpr Pixel kModeHumanComputer{400, 240};

// A configuration folder of its own, with motores.conf naming GNU Go at
// its weakest level so that it answers at once.
class EngineConfig : public TempFolder {
 public:
  explicit EngineConfig(const std::string& gnuGo) : TempFolder("korvo_engine_config_") {
    std::filesystem::create_directories(path() + "/korvo");
    std::ofstream(path() + "/korvo/motores.conf")
        << "# the test's engine\nGNU GO RÁPIDO = " << gnuGo << " --mode gtp --level 1\n";
  }
  std::map<std::string, std::string> environment() const { return {{"XDG_CONFIG_HOME", path()}}; }
};

bool processGone(int pid) {
  return eventually(5s, [&] { return kill(pid, 0) != 0 && errno == ESRCH; });
}

TEST(WindowEngine, AHumanPlaysGnuGoChosenOnTheOptionsRow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::string gnuGo = "/usr/games/gnugo";
  if (access(gnuGo.c_str(), X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  EngineConfig config(gnuGo);
  std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  std::unique_ptr<Client> client = startClient({}, config.environment());
  ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
  const Window& window = client->window();
  window.pointAt(20, 20);

  window.click(menu::kOptions.x, menu::kOptions.y);
  const std::optional<Shot> korvoRow = window.shot("engine_options_korvo");
  window.click(kOpponentRow.x, kOpponentRow.y);
  const std::optional<Shot> engineRow = window.shot("engine_options_gnugo");
  ASSERT_TRUE(korvoRow && engineRow);
  // The row now names the engine: longer than "ADVERSÁRIO: KORVO".
  EXPECT_GT(engineRow->differenceFrom(*korvoRow, 0, 440, 800, 500), 0.02);
  window.click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);

  // Human black against the engine, which has no levels in the list.
  window.click(kModeHumanComputer.x, kModeHumanComputer.y);
  window.click(menu::kConfirmLevels.x, menu::kConfirmLevels.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
  std::this_thread::sleep_for(500ms);
  const std::string children = capture("pgrep -P " + std::to_string(client->pid()));
  const int engine = std::atoi(children.c_str());
  ASSERT_GT(engine, 0) << "GNU Go runs as the client's child";

  const Pixel stone = boardPixel(4, 4, 19);
  window.click(stone.x, stone.y);
  ASSERT_TRUE(eventually(20s, [&] { return server->validatedMoves().size() >= 2; }))
      << tail(server->output());
  const std::vector<Server::Move> moves = server->validatedMoves();
  EXPECT_EQ(moves[0].player, 2);
  EXPECT_EQ(moves[1].player, 1) << "GNU Go answered as white";
  std::this_thread::sleep_for(2s);  // its stone falls
  const std::optional<Shot> game = window.shot("engine_game_answer");
  ASSERT_TRUE(game);
  if (moves[1].kind == 1) {
    // A white stone is light grey where the wood is brown, also on its
    // shaded side.
    const Pixel answer = boardPixel(moves[1].x, moves[1].y, 19);
    const Shot::Rgb c = game->mean(answer.x, answer.y, 3);
    EXPECT_TRUE(isLightGrey(c)) << moves[1].x << "," << moves[1].y << ": " << c.r << " " << c.g << " " << c.b;
  }

  // The game menu's resign ends the game and the engine with it.
  window.key("Escape");
  std::this_thread::sleep_for(300ms);
  window.click(menu::kResign.x, menu::kResign.y);
  const Window asked = Window::find(client->pid(), "Desistir", 10s);
  ASSERT_TRUE(asked.found()) << client->output();
  asked.key("Return");
  EXPECT_TRUE(processGone(engine)) << "GNU Go is told quit when the game ends";
  std::this_thread::sleep_for(500ms);  // the title menu settles after the click that opened it
  window.click(menu::kExit.x, menu::kExit.y);
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

TEST(WindowEngine, EngineOnTheCommandLinePlaysBothComputerColours) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::string gnuGo = "/usr/games/gnugo";
  if (access(gnuGo.c_str(), X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  std::unique_ptr<Client> client = startClient({"--engine", gnuGo + " --mode gtp --level 1"});
  ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
  const Window& window = client->window();
  window.pointAt(20, 20);
  window.click(menu::kOptions.x, menu::kOptions.y);
  chooseOnGameScreen(window, {menu::kBoard9});
  window.click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  window.click(menu::kModeComputers.x, menu::kModeComputers.y);
  window.click(menu::kConfirmLevels.x, menu::kConfirmLevels.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
  // Two engine processes, one per colour, children of the client.
  EXPECT_TRUE(eventually(5s, [&] {
    return countOf(capture("pgrep -P " + std::to_string(client->pid())), "\n") == 2;
  })) << capture("pgrep -a -P " + std::to_string(client->pid()));
  ASSERT_TRUE(eventually(20s, [&] { return server->validatedMoves().size() >= 4; }))
      << tail(server->output());
  const std::vector<Server::Move> moves = server->validatedMoves();
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(moves[i].player, i % 2 == 0 ? 2 : 1) << "move " << i;
  // No request for Korvo's own computer player was made.
  EXPECT_EQ(countOf(server->output(), "servidor_pede_jogada"), 0) << tail(server->output());
  window.key("Escape");
  std::this_thread::sleep_for(300ms);
  window.click(menu::kExit.x, menu::kExit.y);
  const Window asked = Window::find(client->pid(), "Sair", 10s);
  ASSERT_TRUE(asked.found()) << client->output();
  asked.key("Return");
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

// However the client ends, the engine goes and so does every process it
// started: a helper in its group and one in a session of its own.
TEST(WindowEngine, EveryWayOutEndsTheEngineAndWhatItStarted) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  enum class Way { ExitItem, Signal, LostServer };
  const struct {
    const char* what;
    Way way;
    int signal;
    int code;
  } cases[] = {
      {"the exit item", Way::ExitItem, 0, 0},
      {"SIGTERM", Way::Signal, SIGTERM, 128 + SIGTERM},
      {"SIGINT", Way::Signal, SIGINT, 128 + SIGINT},
      {"the lost server's box", Way::LostServer, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::testing::EngineLog log;
    std::unique_ptr<Server> server = startServer();
    ASSERT_TRUE(server) << "the server's port stayed taken";
    std::string command;
    for (const std::string& word : engine::testing::fakeEngine({"--helpers", "--log", log.path()}))
      command += word + " ";
    std::unique_ptr<Client> client = startClient({"--engine", command});
    ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
    const Window& window = client->window();
    window.pointAt(20, 20);
    window.click(kModeHumanComputer.x, kModeHumanComputer.y);
    window.click(menu::kConfirmLevels.x, menu::kConfirmLevels.y);
    ASSERT_TRUE(eventually(10s, [&] { return log.helpers().size() == 2; })) << client->output();
    switch (c.way) {
      case Way::ExitItem:
        window.key("Escape");
        std::this_thread::sleep_for(300ms);
        window.click(menu::kExit.x, menu::kExit.y);
        {
          const Window asked = Window::find(client->pid(), "Sair", 10s);
          ASSERT_TRUE(asked.found()) << "quitting the game asks first";
          asked.key("Return");
        }
        break;
      case Way::Signal: client->signal(c.signal); break;
      case Way::LostServer: {
        server->kill();
        const Window box = Window::find(client->pid(), "Erro de servidor", 20s);
        ASSERT_TRUE(box.found()) << client->output();
        box.key("Return");
        break;
      }
    }
    EXPECT_EQ(client->waitForExit(10s), std::optional<int>(c.code)) << client->output();
    EXPECT_TRUE(processGone(log.pid())) << "the engine";
    for (const int helper : log.helpers()) EXPECT_TRUE(processGone(helper)) << "helper " << helper;
  }
}

}  // namespace
}  // namespace korvo::test
