// Korvo FILE.sgf: the game of the file shown, stepped through with the
// arrows, Home and End, and continued from the menu; a file that cannot be
// shown gives its box and then the title menu.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "sgf/file_io.h"
#include "sgf/reader.h"
#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

namespace fs = std::filesystem;

// Black takes white's corner stone with its third move; white then plays
// the centre.
constexpr const char* kCornerGame = "(;FF[4]GM[1]SZ[9]KM[6.5]\n;B[ba];W[aa];B[ab];W[ee])\n";

class OpenGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    fs::remove_all(dataFolder());
    fs::create_directories(dataFolder());
    file = (fs::path(dataFolder()) / "opened.sgf").string();
  }
  void TearDown() override {
    client.reset();
    server.reset();
  }

  static Shot::Rgb at(const Shot& s, int x, int y) { return stoneAt(s, x, y, 9); }
  Shot shot(const std::string& name) const { return takeShot(client->window(), name); }
  // Waits until a screenshot passes `test` (the last one is kept as `name`).
  template <typename Test>
  bool shows(const std::string& name, Test test) const {
    return eventually(5s, [&] {
      const std::optional<Shot> s = client->window().shot(name);
      return s && test(*s);
    });
  }

  std::string file;
  std::unique_ptr<Server> server;
  std::unique_ptr<Client> client;
};

TEST_F(OpenGame, ShowsTheLastPositionStepsAndContinues) {
  std::ofstream(file) << kCornerGame;
  server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  client = startClient({file});
  ASSERT_TRUE(client->ready()) << client->output();
  // Every move is judged by the server before the game shows.
  ASSERT_TRUE(eventually(10s, [&] { return server->validatedMoves().size() == 4; }))
      << tail(server->output());
  client->window().pointAt(20, 20);

  EXPECT_TRUE(shows("open_end", [](const Shot& s) {
    // White's last stone, black's two, and the captured stone gone.
    return isBright(at(s, 5, 5)) && isDark(at(s, 2, 1)) && isDark(at(s, 1, 2)) && !isBright(at(s, 1, 1)) &&
           !isDark(at(s, 1, 1));
  }));
  client->window().key("Home");
  EXPECT_TRUE(
      shows("open_start", [](const Shot& s) { return !isDark(at(s, 2, 1)) && !isBright(at(s, 5, 5)); }));
  client->window().key("Right");
  client->window().key("Right");
  EXPECT_TRUE(shows("open_second", [](const Shot& s) {
    // Before the capture.
    return isDark(at(s, 2, 1)) && isBright(at(s, 1, 1)) && !isDark(at(s, 1, 2));
  }));
  client->window().key("Left");
  EXPECT_TRUE(
      shows("open_first", [](const Shot& s) { return isDark(at(s, 2, 1)) && !isBright(at(s, 1, 1)); }));
  client->window().key("End");
  EXPECT_TRUE(shows("open_end_again", [](const Shot& s) { return isBright(at(s, 5, 5)); }));
  // Right held from the start steps on by itself to the end.
  client->window().key("Home");
  EXPECT_TRUE(shows("open_start_again", [](const Shot& s) { return !isDark(at(s, 2, 1)); }));
  client->window().keyDown("Right");
  std::this_thread::sleep_for(1500ms);
  client->window().keyUp("Right");
  EXPECT_TRUE(shows("open_held_right", [](const Shot& s) { return isBright(at(s, 5, 5)); }));
  EXPECT_EQ(server->validatedMoves().size(), 4u) << "stepping asks the server nothing";

  // Esc, then human against human from the last position: black moves.
  client->window().key("Escape");
  // The menu's items are white letters over the upright board.
  ASSERT_TRUE(shows("open_menu", [](const Shot& s) {
    return s.count(menu::kModeHumans.x - 150, menu::kModeHumans.y - 10, menu::kModeHumans.x + 150,
                   menu::kModeHumans.y + 10, isBright) > 100;
  }));
  client->window().click(menu::kModeHumans.x, menu::kModeHumans.y);
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s, 2)) << tail(server->output());
  std::this_thread::sleep_for(800ms);
  const Pixel p = boardPixel(7, 7, 9);
  client->window().click(p.x, p.y);
  ASSERT_TRUE(eventually(10s, [&] { return server->validatedMoves().size() == 5; }))
      << tail(server->output());
  const Server::Move last = server->validatedMoves().back();
  EXPECT_EQ(last.player, 2);
  EXPECT_EQ(last.x, 7);
  EXPECT_EQ(last.y, 7);

  // The continued game is kept in a file of its own, the opened file's
  // moves first.
  const fs::path kept = fs::path(dataFolder()) / "korvo/partidas";
  ASSERT_TRUE(eventually(5s, [&] {
    return fs::exists(kept) && std::distance(fs::directory_iterator(kept), fs::directory_iterator()) == 1 &&
           sgf::readGame(sgf::readFile(fs::directory_iterator(kept)->path().string()).text)
                   .record->moveCount() == 5;
  }));
  EXPECT_EQ(sgf::readFile(file).text, kCornerGame) << "the opened file is left alone";
}

TEST_F(OpenGame, HeldArrowStopsWhenThePointerLeavesTheWindow) {
  // 36 moves without a capture: black on rows 2 and 4, white on 6 and 8.
  // Held on, Right would reach black's H4 (move 33) within 3 s.
  std::string sgf = "(;FF[4]GM[1]SZ[9]KM[6.5]\n";
  for (const char* rows : {"bf", "dh"})
    for (char x = 'a'; x <= 'i'; ++x) {
      sgf += std::string(";B[") + x + rows[0] + "]";
      sgf += std::string(";W[") + x + rows[1] + "]";
    }
  std::ofstream(file) << sgf << ")\n";
  server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  client = startClient({file});
  ASSERT_TRUE(client->ready()) << client->output();
  ASSERT_TRUE(eventually(10s, [&] { return server->validatedMoves().size() == 36; }))
      << tail(server->output());
  client->window().pointAt(20, 20);
  ASSERT_TRUE(shows("left_end", [](const Shot& s) { return isDark(at(s, 8, 4)); }));
  client->window().key("Home");
  ASSERT_TRUE(shows("left_start", [](const Shot& s) { return !isDark(at(s, 1, 2)); }));
  client->window().keyDown("Right");
  // The screen's far corner lies outside the window; the release then
  // goes elsewhere, as when another window takes the keyboard.
  ASSERT_TRUE(run("xdotool mousemove 1279 1023"));
  std::this_thread::sleep_for(3500ms);
  const std::optional<Shot> s = client->window().shot("left_stopped");
  ASSERT_TRUE(s);
  // The first stone, or the mark over it.
  EXPECT_TRUE(isDark(at(*s, 1, 2)) || isRed(at(*s, 1, 2))) << "the step as the key went down";
  EXPECT_FALSE(isDark(at(*s, 8, 4))) << "stepped on to the end with the pointer gone";
  client->window().keyUp("Right");
}

TEST_F(OpenGame, FileWithARefusedMoveOpensAtTheMoveBeforeIt) {
  // White's second move lands on black's stone at B9: moves 1 to 3 show.
  std::ofstream(file) << "(;FF[4]GM[1]SZ[9]PB[Ana]PW[Rui];B[ba];W[aa];B[ab];W[ba];B[ee])";
  server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  client = startClient({file});
  ASSERT_TRUE(client->ready()) << client->output();
  ASSERT_TRUE(server->waitForOutput("Enviado: servidor_jogada_valida_erro", 10s)) << tail(server->output());
  const size_t judged = server->validatedMoves().size();
  client->window().pointAt(20, 20);
  const auto third = [](const Shot& s) {
    return isDark(at(s, 2, 1)) && isDark(at(s, 1, 2)) && !isBright(at(s, 1, 1)) && !isDark(at(s, 5, 5));
  };
  ASSERT_TRUE(shows("refused_opens", [&](const Shot& s) {
    // The refused move's line in red at the top left, under the players.
    return third(s) && s.count(0, 0, 640, 120, isRed) > 50;
  }));
  EXPECT_EQ(client->output().find("Erro"), std::string::npos) << "no box" << client->output();
  client->window().key("Right");
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(shows("refused_no_further", third));
  // Page Up goes back ten moves, to the start; the wheel steps one on;
  // the slider's right end is the last move.
  client->window().key("Prior");
  EXPECT_TRUE(shows("refused_page_up", [](const Shot& s) { return !isDark(at(s, 2, 1)); }));
  ASSERT_TRUE(
      run("xdotool mousemove --window " + std::to_string(client->window().id()) + " 400 300 click 5"));
  EXPECT_TRUE(
      shows("refused_wheel", [](const Shot& s) { return isDark(at(s, 2, 1)) && !isBright(at(s, 1, 1)); }));
  client->window().click(780, 576);
  EXPECT_TRUE(shows("refused_slider_end", third));
  EXPECT_EQ(server->validatedMoves().size(), judged) << "stepping asks the server nothing";
}

TEST_F(OpenGame, OpenItemListsTheKeptGamesNewestFirstAndATypedFolder) {
  // Two kept games, the newer a lone stone in the centre; another folder
  // holds the corner game.
  const fs::path kept = fs::path(dataFolder()) / "korvo/partidas";
  fs::create_directories(kept);
  std::ofstream(kept / "older.sgf") << kCornerGame;
  std::ofstream(kept / "newer.sgf") << "(;FF[4]GM[1]SZ[9];B[ee])";
  fs::last_write_time(kept / "older.sgf", fs::last_write_time(kept / "newer.sgf") - std::chrono::hours(1));
  TempFolder other("korvo_open_test");
  std::ofstream(fs::path(other.path()) / "corner.sgf") << kCornerGame;
  server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  const Pixel firstFile{400, 176};

  client = startClient();
  ASSERT_TRUE(client->ready()) << client->output();
  client->window().click(menu::kOpen.x, menu::kOpen.y);
  client->window().click(firstFile.x, firstFile.y);
  client->window().pointAt(20, 20);
  EXPECT_TRUE(shows("open_item_newest", [](const Shot& s) {
    return isDark(at(s, 5, 5)) && !isDark(at(s, 2, 1));
  })) << client->output();
  client.reset();

  client = startClient();
  ASSERT_TRUE(client->ready()) << client->output();
  client->window().click(menu::kOpen.x, menu::kOpen.y);
  // The folder row starts with the games folder: erased, and another typed.
  const std::string window = std::to_string(client->window().id());
  ASSERT_TRUE(run("xdotool key --window " + window + " --repeat 300 --delay 2 BackSpace"));
  ASSERT_TRUE(run("xdotool type --window " + window + " --delay 20 '" + other.path() + "'"));
  client->window().key("Return");
  EXPECT_TRUE(client->window().shot("open_item_screen").has_value());
  client->window().click(firstFile.x, firstFile.y);
  client->window().pointAt(20, 20);
  EXPECT_TRUE(shows("open_item_typed", [](const Shot& s) {
    return isBright(at(s, 5, 5)) && isDark(at(s, 2, 1));
  })) << client->output();
  EXPECT_EQ(sgf::readFile((kept / "older.sgf").string()).text, kCornerGame) << "opening writes nothing";
}

TEST_F(OpenGame, FileThatCannotBeShownGivesItsBoxThenTheTitleMenu) {
  std::ofstream(file) << "(;GM[3]SZ[8])";
  client = launchClient(binFolder(), "127.0.0.1", {file});
  const Window box = Window::find(client->pid(), "Erro ao abrir partida", 20s);
  ASSERT_TRUE(box.found()) << client->output();
  EXPECT_TRUE(box.shot("open_refused").has_value());
  box.key("Return");
  ASSERT_TRUE(client->waitForWindow()) << client->output();
  EXPECT_NE(client->output().find("Erro ao abrir partida: opened.sgf não é uma partida legível (linha 1, "
                                  "coluna 3: não é uma partida de Go (GM[3]))"),
            std::string::npos)
      << client->output();
  // The title menu: its exit item ends the program.
  client->window().pointAt(menu::kExit.x, menu::kExit.y);
  client->window().click(menu::kExit.x, menu::kExit.y);
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0));
}

}  // namespace
}  // namespace korvo::test
