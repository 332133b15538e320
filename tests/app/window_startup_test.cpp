// How the client ends when something it needs is missing.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "tests/app/window_support.h"

namespace korvo::test {
namespace {

namespace fs = std::filesystem;

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// A folder of its own (other runs of these tests may share the temporary
// folder) with copies of Korvo and of modelos/ beside it, for taking files
// away.
class ModelFolder {
 public:
  explicit ModelFolder(const std::string& name) : m_folder("korvo_window_" + name + "_") {
    fs::copy(fs::path(binFolder()) / "modelos", fs::path(path()) / "modelos", fs::copy_options::recursive);
    fs::copy_file(fs::path(binFolder()) / "Korvo", fs::path(path()) / "Korvo");
  }
  void remove(const std::string& file) const { fs::remove(fs::path(path()) / "modelos" / file); }
  std::string path() const { return m_folder.path(); }

 private:
  TempFolder m_folder;
};

// The three ways to close an error box.
enum class Close { Return, Escape, OkButton };

// Waits for the error box, keeps its picture, and closes it.
void closeBox(Client& client, const std::string& caption, const std::string& shotName,
              Close how = Close::Return) {
  const Window box = Window::find(client.pid(), caption, 20s);
  ASSERT_TRUE(box.found()) << displayNote(client) << client.output();
  const std::optional<Shot> shot = box.shot(shotName);
  ASSERT_TRUE(shot.has_value());
  // The red error icon at the left of the text.
  EXPECT_GT(shot->count(0, 0, 80, shot->height, isRed), 200);
  switch (how) {
    case Close::Return: box.key("Return"); break;
    case Close::Escape: box.key("Escape"); break;
    case Close::OkButton:
      // The button sits centred along the bottom edge.
      box.click(shot->width / 2, shot->height - 27);
      break;
  }
}

struct MissingFile {
  const char* file;
  const char* message;
  int exitCode;
};

class MissingAsset : public ::testing::TestWithParam<MissingFile> {};

TEST_P(MissingAsset, EndsStartUpWithItsMessageAndCode) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display";
  const MissingFile& c = GetParam();
  const ModelFolder folder(std::to_string(c.exitCode) + "_" + fs::path(c.file).stem().string());
  folder.remove(c.file);
  const std::unique_ptr<Client> started = launchClient(folder.path());
  Client& client = *started;
  closeBox(client, "Erro de carregamento", std::string("missing_") + c.file);
  EXPECT_EQ(client.waitForExit(10s), std::optional<int>(c.exitCode)) << client.output();
  const std::string output = client.output();
  EXPECT_NE(output.find(c.message), std::string::npos) << output;
  // One box only: the first failure ends start-up.
  EXPECT_EQ(countOf(output, "Erro de carregamento:"), 1) << output;
}

std::string caseName(const ::testing::TestParamInfo<MissingFile>& info) {
  std::string name;
  for (const char* p = info.param.file; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, MissingAsset,
                         ::testing::Values(
                             // The scene set loads after the lanterns and the board set.
                             MissingFile{"potes.3DS", "Erro ao carregar modelos\\potes.3DS", 1},
                             MissingFile{"andom_papel.3DS", "Erro ao carregar modelos\\andom_papel.3DS", 1},
                             MissingFile{"peca_preta_19x19.3DS",
                                         "Erro ao carregar modelos\\peca_preta_19x19.3DS", 1},
                             MissingFile{"fmbotaos.tga", "Erro ao carregar modelos\\fmbotaos.tga", 2},
                             MissingFile{"estrela.tga", "Erro ao criar sistema de partículas", 3}),
                         caseName);

TEST(WindowStartUp, MissingServerShowsTheServerErrorOnceAGameIsChosen) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Client> started = startClient();
  Client& client = *started;
  ASSERT_TRUE(client.ready()) << displayNote(client) << client.output();
  // Start-up reaches the title menu; nothing is said until a game starts.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(client.output().find("Erro"), std::string::npos) << client.output();
  client.window().click(menu::kModeHumans.x, menu::kModeHumans.y);
  closeBox(client, "Erro de servidor", "no_server", Close::OkButton);
  EXPECT_EQ(client.waitForExit(10s), std::optional<int>(0));
  EXPECT_NE(client.output().find("Não foi possível estabelecer uma ligação ou a ligação perdeu-se"),
            std::string::npos);
}

TEST(WindowStartUp, AClientStartedInAnotherFolderReadsTheModelsBesideItself) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display";
  const TempFolder elsewhere("korvo_elsewhere_");
  const std::unique_ptr<Client> client = launchClient(elsewhere.path());
  ASSERT_TRUE(client->waitForWindow()) << displayNote(*client) << client->output();
  EXPECT_EQ(client->output().find("Erro"), std::string::npos) << client->output();
}

TEST(WindowStartUp, UnknownServerHostEndsWithCodeFour) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display";
  const std::unique_ptr<Client> started = launchClient(binFolder(), "korvo-no-such-host.invalid");
  Client& client = *started;
  closeBox(client, "Erro de carregamento", "unknown_host", Close::Escape);
  EXPECT_EQ(client.waitForExit(10s), std::optional<int>(4));
  EXPECT_NE(client.output().find("Erro de tentativa de descobrir o endereço IP local"), std::string::npos);
}

}  // namespace
}  // namespace korvo::test
