/*
 * Checks how the per-user config, data and state folders are worked out from the environment, and
 * how a file path is built on top of them. Each table row is run with its XDG variable and HOME
 * set or removed by two scoped guards, so the process environment is back as it was before the
 * next row starts. The environment is shared by the whole process, so these checks can't run
 * beside other threads that read or change it.
 */
#include "client/engine/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace korvo::engine {
namespace {

// Sets (or unsets) an environment variable for the test's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name) {
    // Copied into a string before the change below, since setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) m_old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* m_name;
  // Empty when the variable was unset, which the destructor restores as unset, not as an empty
  // value.
  std::optional<std::string> m_old;
};

TEST(UserFolder, TakesAnAbsoluteXdgVariableElseItsPlaceUnderHome) {
  struct Case {
    UserFolder which;
    const char* variable;
    std::optional<std::string> value;
    std::optional<std::string> home;
    std::string expected;
  };
  const Case cases[] = {
      {UserFolder::Config, "XDG_CONFIG_HOME", "/x/config", "/x/home", "/x/config"},
      {UserFolder::Config, "XDG_CONFIG_HOME", "relative", "/x/home", "/x/home/.config"},
      {UserFolder::Config, "XDG_CONFIG_HOME", std::nullopt, "/x/home", "/x/home/.config"},
      {UserFolder::Data, "XDG_DATA_HOME", "/x/data", "/x/home", "/x/data"},
      {UserFolder::Data, "XDG_DATA_HOME", "", "/x/home", "/x/home/.local/share"},
      {UserFolder::State, "XDG_STATE_HOME", "/x/state", std::nullopt, "/x/state"},
      {UserFolder::State, "XDG_STATE_HOME", std::nullopt, "/x/home", "/x/home/.local/state"},
      {UserFolder::State, "XDG_STATE_HOME", std::nullopt, "home", ""},
      {UserFolder::Data, "XDG_DATA_HOME", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const ScopedVariable variable(c.variable, c.value);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(userFolder(c.which), c.expected) << c.variable << "=" << c.value.value_or("(unset)");
    // Without a folder the file path is empty too, not "/korvo/f" at the root.
    EXPECT_EQ(userFile(c.which, "korvo/f"), c.expected.empty() ? "" : c.expected + "/korvo/f");
  }
}

}  // namespace
}  // namespace korvo::engine
