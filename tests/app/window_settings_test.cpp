// Choices made under Options are there again when Korvo starts next time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/window_support.h"

namespace korvo::test {
namespace {

// Runs the real client, usually beside a real server, works its menus with mouse and keys, and
// judges the outcome by korvo.conf, by the lines the server prints and by the client's own output.
// A client gets a fresh settings folder unless a test hands it XDG_CONFIG_HOME, which is how the
// second run here reads what the first one wrote. The first client object has to outlive the
// second, because its folder is removed with it. Choices reach korvo.conf after Options is
// confirmed, so the tests poll the file before they go on.
TEST(WindowSettings, TheBoardChosenUnderOptionsIsTheBoardOfTheNextRun) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";

  const std::unique_ptr<Client> first = startClient();
  ASSERT_TRUE(first->ready()) << displayNote(*first) << first->output();
  const std::string file = first->configFolder() + "/korvo/korvo.conf";
  first->window().click(menu::kOptions.x, menu::kOptions.y);
  chooseOnGameScreen(first->window(), {menu::kBoard9});
  first->window().click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  ASSERT_TRUE(eventually(5s, [&] { return fileText(file).find("board = 9\n") != std::string::npos; }))
      << fileText(file) << first->output();
  first->window().click(menu::kExit.x, menu::kExit.y);
  ASSERT_EQ(first->waitForExit(10s), std::optional<int>(0));

  // The variable given here replaces the fresh folder that the second client would otherwise be
  // pointed at.
  const std::unique_ptr<Client> second = startClient({}, {{"XDG_CONFIG_HOME", first->configFolder()}});
  ASSERT_TRUE(second->ready()) << displayNote(*second) << second->output();
  second->window().click(menu::kModeHumans.x, menu::kModeHumans.y);
  EXPECT_TRUE(server->waitForOutput("Recebido: servidor_inicializa(3,6,9)", 10s)) << tail(server->output());
  // A settings folder that fails is reported with a line holding "settings", so its absence shows
  // the second run had no complaint about the file.
  EXPECT_EQ(second->output().find("settings"), std::string::npos) << second->output();
}

// Cancel leaves Options with the choices as they were; a time typed or
// stepped there is the time kept.
TEST(WindowSettings, OptionsCancelKeepsTheChoicesAndTheTimeTypedIsKept) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  const std::unique_ptr<Client> client = startClient();
  ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
  const Window& window = client->window();
  const std::string file = client->configFolder() + "/korvo/korvo.conf";
  window.click(menu::kOptions.x, menu::kOptions.y);
  chooseOnGameScreen(window, {menu::kBoard9});
  // The step up and the 9 x 9 board are both thrown away by the Cancel that follows.
  window.click(menu::kTimeUp.x, menu::kTimeUp.y);
  window.click(menu::kCancelOptions.x, menu::kCancelOptions.y);
  window.click(menu::kOptions.x, menu::kOptions.y);
  // The keys go to Options without a click on the time first; Return ends the typing, so the step
  // down starts from 2:30.
  for (const char* key : {"2", "colon", "3", "0", "Return"}) window.key(key);
  window.click(menu::kTimeDown.x, menu::kTimeDown.y);
  window.click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  // 2:30 typed, then a step down: 2:00; the board cancelled stays 19.
  ASSERT_TRUE(eventually(5s, [&] { return fileText(file).find("time = 120\n") != std::string::npos; }))
      << fileText(file) << client->output();
  // Had Cancel let the earlier choice through, confirming now would have written 9 here.
  EXPECT_NE(fileText(file).find("board = 19\n"), std::string::npos) << fileText(file);
  window.click(menu::kModeHumans.x, menu::kModeHumans.y);
  EXPECT_TRUE(server->waitForOutput("Recebido: servidor_inicializa(3,6,19)", 10s)) << tail(server->output());
}

// The clock chosen on the game screen, a number typed and one stepped,
// and one typed out of its range refused: korvo.conf keeps what was taken.
TEST(WindowSettings, TheClockChosenOnTheGameScreenIsKept) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  const std::unique_ptr<Client> client = startClient();
  ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
  const Window& window = client->window();
  const std::string file = client->configFolder() + "/korvo/korvo.conf";
  window.click(menu::kOptions.x, menu::kOptions.y);
  window.click(menu::kGame.x, menu::kGame.y);
  // Per move, none, absolute, byo-yomi.
  for (int i = 0; i < 3; ++i) window.click(menu::kClockKind.x, menu::kClockKind.y);
  // Number 2 is the seconds of a period and number 1 the count of periods, as the two lines
  // checked at the end show.
  window.click(menu::byoYomiNumber(2).x, menu::byoYomiNumber(2).y);
  for (const char* key : {"4", "5", "Return"}) window.key(key);
  window.click(menu::kClockUp.x, menu::kClockUp.y);  // 45 s, then 50
  window.click(menu::byoYomiNumber(1).x, menu::byoYomiNumber(1).y);
  for (const char* key : {"9", "9", "Return"}) window.key(key);  // 99 periods: refused
  // The game screen is left first; the choices made on it are written when Options itself is
  // confirmed.
  window.click(menu::kGameBack.x, menu::kGameBack.y);
  window.click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  ASSERT_TRUE(eventually(5s, [&] { return fileText(file).find("clock = byo-yomi\n") != std::string::npos; }))
      << fileText(file) << client->output();
  EXPECT_NE(fileText(file).find("byo_yomi_seconds = 50\n"), std::string::npos) << fileText(file);
  // The refused 99 leaves the periods at 5, and the step up went to the seconds chosen before, not
  // to this number.
  EXPECT_NE(fileText(file).find("byo_yomi_periods = 5\n"), std::string::npos) << fileText(file);
}

// A first run has neither the settings folder nor its file: normal, and
// nothing to say.
TEST(WindowSettings, AFirstRunWithoutTheSettingsFolderWritesNothing) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const TempFolder home("korvo_first_run_");
  // Neither "never" nor "made" exists under the temporary folder, so the client meets a path with
  // its parent missing too. No server is started, as the test leaves from the title menu without
  // choosing a game.
  const std::unique_ptr<Client> client = startClient({}, {{"XDG_CONFIG_HOME", home.path() + "/never/made"}});
  ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
  client->window().click(menu::kExit.x, menu::kExit.y);
  ASSERT_EQ(client->waitForExit(10s), std::optional<int>(0));
  // The client's standard output and standard error are merged, so an empty text means silence on
  // both.
  EXPECT_EQ(client->output(), "");
}

// Counts the places where the piece starts, overlapping ones included, since the search resumes
// one character further on: "aa" is found twice in "aaa".
int countOf(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Red text of the notice, at the bottom left above the connecting label.
int noticePixels(const Shot& shot) { return shot.count(10, 535, 400, 562, isRed); }

// A folder that cannot be written is said once on standard error and once
// on screen, and the client goes on.
TEST(WindowSettings, AFolderThatCannotBeWrittenIsSaidOnScreenAndTheClientGoesOn) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  const TempFolder bad("korvo_bad_folders_");
  std::ofstream(bad.path() + "/file") << "a file, not a folder";
  // The link's target is relative and names the link itself, so resolving it loops until the
  // system gives up. Like the plain file used as a folder, this fails even for root, whom
  // permission bits would not stop.
  std::filesystem::create_symlink("loop", bad.path() + "/loop");
  // Each case spoils one folder and leaves the other usable, so the message looked for in "said"
  // can be tied to the folder that failed.
  const struct {
    const char* what;
    const char* variable;
    std::string folder;
    bool game;  // a game is started, else Options confirmed
    const char* said;
  } cases[] = {
      {"games folder under a file", "XDG_DATA_HOME", bad.path() + "/file", true,
       "não foi possível guardar a partida"},
      {"settings folder in a loop", "XDG_CONFIG_HOME", bad.path() + "/loop", false, "settings not kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<Client> client = startClient({}, {{c.variable, c.folder}});
    ASSERT_TRUE(client->ready()) << displayNote(*client) << client->output();
    const Window& window = client->window();
    // The pointer is put at the same corner before both pictures, so its position makes no
    // difference between them.
    window.pointAt(20, 20);
    const std::optional<Shot> before = window.shot("notice_before");
    ASSERT_TRUE(before);
    // Fewer than 20 red pixels before and more than 100 after leave a gap, so a few stray red ones
    // cannot pass for the notice.
    EXPECT_LT(noticePixels(*before), 20);
    if (c.game) {
      window.click(menu::kModeHumans.x, menu::kModeHumans.y);
      ASSERT_TRUE(server->waitForOutput("Enviado: servidor_inicializa_ok", 10s)) << tail(server->output());
    } else {
      // Options is confirmed twice, which makes the save fail twice; the count of 1 below then
      // proves that the message is not repeated.
      window.click(menu::kOptions.x, menu::kOptions.y);
      window.click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
      window.click(menu::kOptions.x, menu::kOptions.y);
      window.click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
    }
    window.pointAt(20, 20);
    EXPECT_TRUE(eventually(5s, [&] {
      const std::optional<Shot> shot = window.shot("notice_shown");
      return shot && noticePixels(*shot) > 100;
    }));
    EXPECT_EQ(countOf(client->output(), c.said), 1) << client->output();
    if (c.game) {
      // Escape brings up the game's menu, where the exit item is clicked; the pause lets the
      // client act on the key first.
      window.key("Escape");
      std::this_thread::sleep_for(300ms);
    }
    window.click(menu::kExit.x, menu::kExit.y);
    if (c.game) {
      const Window asked = Window::find(client->pid(), "Sair", 10s);
      ASSERT_TRUE(asked.found()) << "quitting the game asks first";
      asked.key("Return");
    }
    // The folder that failed must not change the exit code either.
    EXPECT_EQ(client->waitForExit(10s), std::optional<int>(0)) << client->output();
  }
}

}  // namespace
}  // namespace korvo::test
