#pragma once
// What the window tests that play through the menu share: a screenshot that
// must be taken, the colour of a stone, and the real server with a client
// on its title menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/app/window_support.h"

namespace korvo::test {

// A screenshot that must be taken: a failed capture fails the test and
// gives an empty shot.
inline Shot takeShot(const Window& window, const std::string& name) {
  std::optional<Shot> s = window.shot(name);
  EXPECT_TRUE(s.has_value()) << "no screenshot " << name;
  return s.value_or(Shot{});
}

// The stone colour under a point of an n x n board: sampled a little off
// the intersection, away from the grid lines.
inline Shot::Rgb stoneAt(const Shot& s, int x, int y, int n) {
  const Pixel p = boardPixel(x, y, n);
  return s.mean(p.x + 6, p.y + 6, 2);
}

// The real server and a client connected to it on the title menu, with the
// pointer away from every item, wherever the last test left it.
class WindowWithServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    server = startServer();
    ASSERT_TRUE(server) << "the server's port stayed taken";
    client = startClient();
    ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
    ASSERT_TRUE(server->waitForOutput("Cliente aceite", 10s)) << tail(server->output());
    window().pointAt(20, 20);
  }

  void TearDown() override {
    client.reset();
    server.reset();
  }

  const Window& window() const { return client->window(); }
  Shot shot(const std::string& name) const { return takeShot(window(), name); }

  // Mode 3 on the current board size, up to black's first turn.
  void startHumanGame() {
    window().click(menu::kModeHumans.x, menu::kModeHumans.y);
    ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
    std::this_thread::sleep_for(500ms);
  }

  size_t movesLogged() const { return server->validatedMoves().size(); }

  std::unique_ptr<Server> server;
  std::unique_ptr<Client> client;
};

}  // namespace korvo::test
