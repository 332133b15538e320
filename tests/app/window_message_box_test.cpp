// The error box without a display: the text goes to standard error only,
// and the call returns at once instead of waiting for a click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "client/app/message_box.h"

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
}

}  // namespace
}  // namespace korvo::app
