// Korvo installed into a prefix and started through the korvo command from
// another folder: the command starts a server unless one answers, the
// client finds its models under share/korvo, and whichever way the client
// ends, the server the command started goes with it and the client's exit
// code comes out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/app/window_support.h"
#include "wire/platform_host.h"

namespace korvo::test {
namespace {

namespace fs = std::filesystem;

// The processes `pid` (any of its threads) has started and not yet reaped.
std::vector<pid_t> childrenOf(pid_t pid) {
  // Linux keeps a separate child list for each thread, so the lists of all tasks are read and
  // joined. With the error code, a process whose task folder cannot be opened gives an empty
  // result instead of an exception.
  std::vector<pid_t> out;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream file(task.path() / "children");
    for (pid_t child = 0; file >> child;) out.push_back(child);
  }
  return out;
}

// The program name of a process.
std::string programOf(pid_t pid) {
  // The kernel cuts this name to 15 characters; "Korvo" and "korvo_server" both fit. A process
  // that is gone gives an empty string.
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(file, name);
  return name;
}

// A file that does not exist yet reads as empty text, which lets a caller poll for a log before
// the server has created it.
std::string readText(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Signal 0 delivers nothing and only asks whether the process exists. A process that has ended but
// was not reaped by its parent still counts as alive.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0 && fs::exists("/proc/" + std::to_string(pid)); }

// One install per test run, into a private prefix.
class Installed : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the suite's first test. The build tree is taken to be the
  // parent of the programs' folder, and the result is kept for SetUp to check, so that a failed
  // install fails each test by name.
  static void SetUpTestSuite() {
    s_prefix = std::make_unique<TempFolder>("korvo_prefix_");
    const std::string build = fs::path(binFolder()).parent_path().string();
    s_installed = run("cmake --install '" + build + "' --prefix '" + s_prefix->path() + "'");
  }
  static void TearDownTestSuite() { s_prefix.reset(); }
  void SetUp() override {
    // The skip returns first, so without a display a failed install is not reported.
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(s_installed) << "cmake --install failed";
  }
  static std::string bin() { return s_prefix->path() + "/bin"; }

  // Static because GoogleTest builds a new fixture object for each test, while the install is
  // shared by them all.
  static inline std::unique_ptr<TempFolder> s_prefix;
  static inline bool s_installed = false;
};

TEST_F(Installed, LayoutPutsProgramsModelsDesktopEntryAndIconsUnderThePrefix) {
  const fs::path p = s_prefix->path();
  for (const char* file :
       {"bin/Korvo", "bin/korvo", "bin/korvo_server", "bin/korvo_gtp", "share/korvo/modelos/fmorange.tga",
        "share/korvo/modelos/potes.3DS", "share/applications/korvo.desktop",
        "share/icons/hicolor/48x48/apps/korvo.png", "share/icons/hicolor/256x256/apps/korvo.png"})
    EXPECT_TRUE(fs::is_regular_file(p / file)) << file;
  EXPECT_FALSE(fs::exists(p / "bin/modelos")) << "the models live under share/korvo only";
}

TEST_F(Installed, KorvoFromAnotherFolderShowsTheMenuAndTakesItsServerAlongWhenItEnds) {
  const struct {
    const char* what;
    bool serverAlreadyUp;
    bool bySignal;  // SIGTERM to the command, else the exit item
    // A command ended by a signal reports 128 plus its number, as shells do: 128 + 15 = 143 for
    // SIGTERM.
    int code;
  } cases[] = {
      {"exit item", false, false, 0},
      {"terminated", false, true, 128 + SIGTERM},
      {"a server already answers", true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the command, so it is destroyed after it and outlives it within each case.
    std::unique_ptr<Server> running;
    if (c.serverAlreadyUp) {
      running = startServer();
      ASSERT_TRUE(running) << "the server's port stayed taken";
    }
    const TempFolder elsewhere("korvo_elsewhere_");
    const TempFolder config("korvo_config_");
    ChildProcess command(bin() + "/korvo",
                         {{"KORVO_HOST", "127.0.0.1"},
                          {"LIBGL_ALWAYS_SOFTWARE", "1"},
                          {"ASAN_OPTIONS", clientSanitizerOptions()},
                          {"LC_ALL", "C"},
                          {"XDG_CONFIG_HOME", config.path()},
                          {"XDG_DATA_HOME", config.path()},
                          {"XDG_STATE_HOME", config.path()}},
                         elsewhere.path());
    // The server's console goes to its log, not to the terminal.
    const std::string log = config.path() + "/korvo/korvo_server.log";
    // Waiting for the listening line first means the started server already exists when the
    // children are listed below. With a server already up, no line is awaited.
    if (!c.serverAlreadyUp) {
      ASSERT_TRUE(eventually(20s, [&] {
        return readText(log).find(wire::kListeningLine) != std::string::npos;
      })) << command.output();
    }
    // Both stay 0 until seen, and the polls keep what they find. A child with another name than
    // "Korvo" is taken for the server, so a stray one would fail the check for the case where a
    // server already answers.
    pid_t client = 0, server = 0;
    ASSERT_TRUE(eventually(20s, [&] {
      for (const pid_t child : childrenOf(command.pid()))
        (programOf(child) == "Korvo" ? client : server) = child;
      return client != 0;
    })) << command.output();
    EXPECT_EQ(server != 0, !c.serverAlreadyUp) << "a server is started only when none answers";
    const Window window = Window::find(client, "Korvo", 20s);
    ASSERT_TRUE(window.found()) << command.output();
    // The title menu draws white items over the board.
    ASSERT_TRUE(eventually(15s, [&] {
      const std::optional<Shot> shot = window.shot("installed_title_menu");
      // The area is 600 x 370, or 222000 pixels, so under one percent of it has to be bright.
      return shot && shot->count(100, 150, 700, 520, isBright) > 2000;
    })) << command.output();
    EXPECT_EQ(command.output().find("Erro"), std::string::npos) << command.output();
    EXPECT_EQ(command.output().find(wire::kListeningLine), std::string::npos) << command.output();

    if (c.bySignal) {
      // The signal goes to the command, not to the client, so the checks below show that the
      // command passes the end on to its children.
      command.signal(SIGTERM);
    } else {
      window.click(menu::kExit.x, menu::kExit.y);
    }
    // The command's exit comes before the checks on its children: only then must they be gone.
    EXPECT_EQ(command.waitForExit(15s), std::optional<int>(c.code)) << command.output();
    EXPECT_FALSE(alive(client));
    if (server != 0) {
      EXPECT_FALSE(alive(server)) << "the started server is stopped";
    }
    if (running) {
      EXPECT_TRUE(alive(running->pid())) << "a server it did not start is left alone";
    }
    EXPECT_EQ(command.output().find("Recebido"), std::string::npos)
        << "the protocol stays out of the terminal";
    // This ties the client to the server the command started, since the log lies in this case's
    // own folder.
    if (!c.serverAlreadyUp) {
      EXPECT_NE(readText(log).find("Cliente aceite"), std::string::npos) << readText(log);
    }
  }
}

TEST_F(Installed, HelpListsTheOptionsAndExits) {
  const TempFolder state("korvo_state_");
  for (const char* program : {"Korvo", "korvo"}) {
    SCOPED_TRACE(program);
    // The English locale matters: the help texts looked for below are the English ones.
    ChildProcess help(bin() + "/" + program, {{"LC_ALL", "en_US.UTF-8"}, {"XDG_STATE_HOME", state.path()}},
                      state.path(), ChildOutput::Merged, {"--help"});
    // Korvo's options come last, after the korvo command's own lines.
    EXPECT_TRUE(help.waitForOutput("engines in", 10s)) << help.output();
    EXPECT_EQ(help.waitForExit(10s), std::optional<int>(0)) << help.output();
    EXPECT_NE(help.output().find("--engine \"COMMAND\""), std::string::npos) << help.output();
    EXPECT_NE(help.output().find("-h, --help"), std::string::npos) << help.output();
    // Only the command names a server log, and its path must follow XDG_STATE_HOME.
    if (std::string(program) == "korvo") {
      EXPECT_NE(help.output().find(state.path() + "/korvo/korvo_server.log"), std::string::npos)
          << help.output();
    }
  }
}

}  // namespace
}  // namespace korvo::test
