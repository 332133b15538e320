// The client in each language: the locale picks the texts of the menu and
// of the error boxes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/window_support.h"

namespace korvo::test {
namespace {

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

const std::map<std::string, std::string> kEnglish = {{"LC_ALL", ""}, {"LANG", "en_GB.UTF-8"}};

// The first mode item, centred on the row below the title: 24 cells in
// Portuguese (window x 100 to 700), 22 in English (125 to 675).
constexpr int kModeRowTop = 160;
constexpr int kModeRowBottom = 192;

std::optional<Shot> titleMenu(const std::map<std::string, std::string>& env, const std::string& name) {
  const std::unique_ptr<Client> client = startClient({}, env);
  if (!client->ready()) return std::nullopt;
  return client->window().shot(name);
}

TEST(WindowLanguage, TitleMenuIsPortugueseUnderCAndEnglishUnderAnEnglishLocale) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display";
  const std::optional<Shot> portuguese = titleMenu({}, "title_menu_portuguese");
  const std::optional<Shot> english = titleMenu(kEnglish, "title_menu_english");
  ASSERT_TRUE(portuguese && english);
  const auto lettersAt = [](const Shot& shot, int x0, int x1) {
    return shot.count(x0, kModeRowTop, x1, kModeRowBottom, isBright);
  };
  // The longer Portuguese text reaches into the margins the English one leaves.
  EXPECT_GT(lettersAt(*portuguese, 100, 122), 20);
  EXPECT_LT(lettersAt(*english, 100, 122), 5);
  EXPECT_GT(lettersAt(*english, 128, 150), 20);
  EXPECT_GT(english->differenceFrom(*portuguese, 100, 150, 700, 520), 0.02);
}

TEST(WindowLanguage, ErrorBoxesSpeakTheLocalesLanguage) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Client> client =
      launchClient(binFolder(), "korvo-no-such-host.invalid", {}, kEnglish);
  const Window box = Window::find(client->pid(), "Loading error", 20s);
  ASSERT_TRUE(box.found()) << client->output() << displayNote(*client);
  box.key("Return");
  EXPECT_EQ(client->waitForExit(10s), std::optional<int>(4));
  EXPECT_NE(client->output().find("Loading error: Could not find the local IP address"), std::string::npos)
      << client->output();
}

}  // namespace
}  // namespace korvo::test
