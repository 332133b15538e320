// Choices made under Options are there again when Korvo starts next time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/app/window_support.h"

namespace korvo::test {
namespace {

// A file that can't be opened reads as an empty string, so polling before the client has written
// it simply counts as not yet.
std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(WindowSettings, TheBoardChosenUnderOptionsIsTheBoardOfTheNextRun) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";

  const std::unique_ptr<Client> first = startClient();
  ASSERT_TRUE(first->ready()) << displayNote(*first) << first->output();
  const std::string file = first->configFolder() + "/korvo/korvo.conf";
  first->window().click(menu::kOptions.x, menu::kOptions.y);
  first->window().click(menu::kBoard9.x, menu::kBoard9.y);
  first->window().click(menu::kConfirmOptions.x, menu::kConfirmOptions.y);
  // Checked while the client still runs: the choice has to be on disk after the confirm click, not
  // just after a tidy exit.
  ASSERT_TRUE(eventually(5s, [&] { return fileText(file).find("board = 9\n") != std::string::npos; }))
      << fileText(file) << first->output();
  first->window().click(menu::kExit.x, menu::kExit.y);
  ASSERT_EQ(first->waitForExit(10s), std::optional<int>(0));

  // `first` has to outlive this run although its process has ended, since its destructor removes
  // the settings folder that both runs use.
  const std::unique_ptr<Client> second = startClient({}, {{"XDG_CONFIG_HOME", first->configFolder()}});
  ASSERT_TRUE(second->ready()) << displayNote(*second) << second->output();
  second->window().click(menu::kModeHumans.x, menu::kModeHumans.y);
  // The first run leaves without starting a game and this one never opens Options, so the 9 comes
  // from the saved file.
  EXPECT_TRUE(server->waitForOutput("Recebido: servidor_inicializa(3,6,9)", 10s)) << tail(server->output());
  EXPECT_EQ(second->output().find("settings"), std::string::npos) << second->output();
}

}  // namespace
}  // namespace korvo::test
