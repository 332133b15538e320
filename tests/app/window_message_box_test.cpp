// The error box without a display: the text goes to standard error only,
// and the call returns at once instead of waiting for a click. With one, a
// text of any length shows a box of a few lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "client/app/view/message_box.h"
#include "tests/app/window_support.h"

namespace korvo::app {
namespace {

class WithoutDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* display = std::getenv("DISPLAY")) m_saved = display;
    ::unsetenv("DISPLAY");
  }
  void TearDown() override {
    if (m_saved) ::setenv("DISPLAY", m_saved->c_str(), 1);
  }

 private:
  std::optional<std::string> m_saved;
};

TEST_F(WithoutDisplay, TheBoxTextGoesToStandardErrorWithItsCaption) {
  ::testing::internal::CaptureStderr();
  showErrorBox("Erro de carregamento", "Erro ao criar sistema de partículas");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Erro de carregamento: Erro ao criar sistema de partículas\n");
  // What a file or an engine said reaches the terminal escaped.
  ::testing::internal::CaptureStderr();
  showErrorBox("Erro ao abrir partida", "SZ[\x1b]0;x\x07\u202e]");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Erro ao abrir partida: SZ[\\x1b\\]0;x\\a\\x202e\\]\n");
}

struct LongText {
  const char* name;
  std::string text;
};

using namespace std::chrono_literals;

class LongBoxText : public ::testing::TestWithParam<LongText> {};

// Each of these once went to the X server whole and ended the program with
// BadLength; standard error gets a line of bounded length.
TEST_P(LongBoxText, ShowsABoxThatCloses) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  const std::string caption = std::string("Caixa longa ") + GetParam().name;
  ::testing::internal::CaptureStderr();
  std::thread shown([&] { showErrorBox(caption, GetParam().text); });
  const test::Window box = test::Window::find(getpid(), caption, 20s);
  if (box.found()) {
    const std::optional<test::Shot> shot = box.shot(std::string("long_box_") + GetParam().name);
    ASSERT_TRUE(shot.has_value());
    EXPECT_GT(shot->count(0, 0, 80, shot->height, test::isRed), 200) << "the error icon";
    box.key("Return");
  }
  shown.join();
  const std::string output = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(box.found());
  EXPECT_LT(output.size(), 2100u);
  EXPECT_EQ(output.substr(0, caption.size() + 2), caption + ": ");
  EXPECT_EQ(output.back(), '\n');
}

std::string mebibyteWithBlanks() {
  std::string text;
  while (text.size() < (1u << 20)) text += "motivo ";
  return text;
}

INSTANTIATE_TEST_SUITE_P(Texts, LongBoxText,
                         ::testing::Values(LongText{"value", "SZ[" + std::string(262000, '9') + "]"},
                                           LongText{"reason", mebibyteWithBlanks()}),
                         [](const ::testing::TestParamInfo<LongText>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace korvo::app
