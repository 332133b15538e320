// The server goes away while the client runs: the error box shows without
// any input, and closing it ends the client with code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include "tests/app/window_support.h"

namespace korvo::test {
namespace {

// Runs one test body over several moments of play. Each Situation pairs a name with a function
// that drives a freshly started client to that moment; the body then kills the server and expects
// the box, exit code and logged text to be the same every time.
struct Situation {
  const char* name;
  // Brings the client to the moment the server is killed.
  std::function<void(const Window&, Server&)> reach;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

void computersPlaying(const Window& w, Server& server) {
  w.click(menu::kModeComputers.x, menu::kModeComputers.y);
  w.click(menu::kConfirmLevels.x, menu::kConfirmLevels.y);
  ASSERT_TRUE(eventually(30s, [&] { return server.validatedMoves().size() >= 2; })) << tail(server.output());
}

// The server's log line shows only that the reply was sent, so the pause gives the client time to
// act on it.
void humanToMove(const Window& w, Server& server) {
  w.click(menu::kModeHumans.x, menu::kModeHumans.y);
  ASSERT_TRUE(server.waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server.output());
  std::this_thread::sleep_for(500ms);
}

void pausedGame(const Window& w, Server& server) {
  humanToMove(w, server);
  w.key("Escape");
  std::this_thread::sleep_for(300ms);
}

class ServerLoss : public ::testing::TestWithParam<Situation> {};

TEST_P(ServerLoss, TheBoxShowsWithoutInputAndEndsTheClientWithZero) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  std::unique_ptr<Client> client = startClient();
  ASSERT_TRUE(client->ready()) << client->output();
  ASSERT_TRUE(server->waitForOutput("Cliente aceite", 10s)) << tail(server->output());
  client->window().pointAt(20, 20);
  GetParam().reach(client->window(), *server);
  // A failed ASSERT inside a reach function returns from that function only, so the test has to
  // stop here itself.
  if (::testing::Test::HasFatalFailure()) return;

  server->kill();
  const auto killed = std::chrono::steady_clock::now();
  // The search may last longer than the 5 s allowed below: a box after 7 s is still found, and
  // then fails as late rather than missing.
  const Window box = Window::find(client->pid(), "Erro de servidor", 10s);
  ASSERT_TRUE(box.found()) << client->output();
  // Generous for a loaded machine; without the fix no box ever comes.
  EXPECT_LT(std::chrono::steady_clock::now() - killed, 5s);
  box.key("Return");
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0)) << client->output();
  EXPECT_NE(client->output().find("Não foi possível estabelecer uma ligação ou a ligação perdeu-se"),
            std::string::npos);
}

// The name becomes the end of the test's name, as in While/ServerLoss.(test)/Paused, so it must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(While, ServerLoss,
                         ::testing::Values(Situation{"ComputersPlay", computersPlaying},
                                           Situation{"HumanToMove", humanToMove},
                                           Situation{"Paused", pausedGame}),
                         [](const ::testing::TestParamInfo<Situation>& info) { return info.param.name; });

}  // namespace
}  // namespace korvo::test
