// The Open screen's list without a window: which names count as games,
// newest first, a folder read (and one that cannot be), pages, typing a
// folder, and names cut to their room.

#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/app/core/game_file_list.h"
#include "client/render/glyph_map.h"

namespace korvo::app {
namespace {

namespace fs = std::filesystem;

// Reduces the files to their names, in list order, so that one comparison checks both content and
// order.
std::vector<std::string> names(const std::vector<GameFile>& files) {
  std::vector<std::string> out;
  for (const GameFile& f : files) out.push_back(f.name);
  return out;
}

// Turns a label's cells back into characters, with one # for each sign outside ASCII, so that an
// expected text still has one character per cell.
std::string text(const Label& l) {
  std::string out;
  for (size_t i = 0; i < l.size(); ++i) {
    const char32_t sign = render::kOrangeCells[l[i]];
    out += sign < 0x80 ? static_cast<char>(sign) : '#';
  }
  return out;
}

TEST(GameFileList, NamesOrderAndHomeFolder) {
  // b.sgf and c.sgf share a time, so their order comes from the name.
  std::vector<GameFile> files = {
      {"", "b.sgf", 100}, {"", "a.sgf", 300}, {"", "c.sgf", 100}, {"", "d.sgf", 200}};
  orderNewestFirst(files);
  EXPECT_EQ(names(files), (std::vector<std::string>{"a.sgf", "d.sgf", "b.sgf", "c.sgf"}));

  struct NameCase {
    const char* name;
    bool game;
  };
  // The ending counts in any mix of cases, but it has to be the last one and needs a name before
  // it: .sgf alone is no game.
  for (const NameCase c : {NameCase{"x.sgf", true},
                           {"X.SGF", true},
                           {"jogo.Sgf", true},
                           {".sgf", false},
                           {"x.sgf.txt", false},
                           {"x.sg", false},
                           {"sgf", false}})
    EXPECT_EQ(isGameFileName(c.name), c.game) << c.name;

  struct HomeCase {
    const char* typed;
    const char* home;
    const char* path;
  };
  // The home folder replaces a ~ that stands alone or before a slash at the very start. Another
  // user's ~rui, a later ~ and an empty home leave the text as typed.
  for (const HomeCase c : {HomeCase{"~", "/home/ana", "/home/ana"},
                           {"~/jogos", "/home/ana", "/home/ana/jogos"},
                           {"~rui/jogos", "/home/ana", "~rui/jogos"},
                           {"/tmp/~", "/home/ana", "/tmp/~"},
                           {"~/jogos", "", "~/jogos"},
                           {"", "/home/ana", ""}})
    EXPECT_EQ(withHomeFolder(c.typed, c.home), c.path) << c.typed;
}

class FolderOfGames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("korvo_file_list_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "inner.sgf");  // a folder, not a game
  }
  void TearDown() override { fs::remove_all(folder); }
  // A file written `age` seconds before a fixed time.
  void write(const std::string& name, int age) {
    const fs::path p = folder / name;
    // The unnamed stream is closed at the end of this statement, before utimes runs; a later flush
    // would overwrite the time set below.
    std::ofstream(p) << "(;SZ[9])";
    const timeval times[2] = {{1'700'000'000 - age, 0}, {1'700'000'000 - age, 0}};
    ASSERT_EQ(::utimes(p.c_str(), times), 0);
  }
  fs::path folder;
};

TEST_F(FolderOfGames, GamesAreListedNewestFirstAPageAtATime) {
  // A higher number means an older file, so game0 leads and game7 ends the list. Eight games leave
  // two for the second page.
  for (int i = 0; i < 8; ++i) write("game" + std::to_string(i) + ".sgf", i * 60);
  write("notes.txt", 0);
  FileChoice choice;
  choice.typed = folder.string();
  choice.list("");
  ASSERT_TRUE(choice.readable);
  ASSERT_EQ(choice.files.size(), 8u) << "neither the text file nor the folder";
  EXPECT_EQ(choice.files.front().name, "game0.sgf");
  EXPECT_EQ(choice.files.front().path, (folder / "game0.sgf").string());
  EXPECT_EQ(choice.files.front().modified, 1'700'000'000);
  EXPECT_EQ(choice.names.size(), kFilesPerPage);
  EXPECT_EQ(text(choice.names[0]), "game0.sgf");
  EXPECT_FALSE(choice.hasPreviousPage());
  ASSERT_TRUE(choice.hasNextPage());
  choice.nextPage();
  EXPECT_EQ(choice.names.size(), 2u);
  ASSERT_NE(choice.fileOnRow(1), nullptr);
  EXPECT_EQ(choice.fileOnRow(1)->name, "game7.sgf") << "the oldest last";
  EXPECT_EQ(choice.fileOnRow(2), nullptr);
  EXPECT_FALSE(choice.hasNextPage());
  choice.nextPage();
  EXPECT_EQ(choice.page, 1u) << "no page past the last";
  choice.previousPage();
  EXPECT_EQ(choice.page, 0u);
  // Rows count within a page: the row after the last is null even though the next page has files.
  EXPECT_EQ(choice.fileOnRow(kFilesPerPage), nullptr);

  // A failed listing must also drop the rows of the folder read before.
  choice.typed = (folder / "missing").string();
  choice.list("");
  EXPECT_FALSE(choice.readable);
  EXPECT_TRUE(choice.names.empty());
}

TEST_F(FolderOfGames, TypedFolderIsEditedSignBySignAndListedOnEnter) {
  write("one.sgf", 0);
  FileChoice choice;
  choice.typed = folder.string() + "/x";
  // The key is one code, 0xE9, but the typed path is UTF-8 and grows by two bytes.
  choice.typeKey(0xE9, "");  // é, as GLUT gives it
  EXPECT_EQ(choice.typed, folder.string() + "/x\u00e9");
  choice.typeKey(27, "");  // Escape types nothing
  choice.typeKey(8, "");
  // Both 8 and 127 delete: the first took the é, this one takes the x.
  choice.typeKey(127, "");
  EXPECT_EQ(choice.typed, folder.string() + "/") << "a two-byte sign goes whole";
  choice.typeKey(13, "");
  ASSERT_TRUE(choice.readable);
  EXPECT_EQ(names(choice.files), std::vector<std::string>{"one.sgf"});
  // More deletions than the path has signs, so the later ones meet an empty text and must leave it
  // empty.
  for (int i = 0; i < 400; ++i) choice.typeKey(8, "");
  EXPECT_TRUE(choice.typed.empty());
}

TEST(GameFileList, LabelsKeepTheStartOrTheEndOfALongText) {
  struct Case {
    const char* text;
    size_t cells;
    const char* head;
    const char* tail;
  };
  // The dots count towards the room: 12 cells hold 9 signs and three dots. Length is counted in
  // signs, not bytes, so ééééé is five long, and with two cells there is room for dots alone.
  const Case cases[] = {
      {"short.sgf", 12, "short.sgf", "short.sgf"},
      {"/home/ana/jogos/partida.sgf", 12, "/home/ana...", "...rtida.sgf"},
      {"ééééé", 4, "#...", "...#"},
      {"abc", 2, "..", ".."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(headLabel(c.text, c.cells)), c.head) << c.text;
    EXPECT_EQ(text(tailLabel(c.text, c.cells)), c.tail) << c.text;
  }
}

}  // namespace
}  // namespace korvo::app
