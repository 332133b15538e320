// Game files: only regular files are read, never waited on; writes replace
// a regular file at once, through a temporary nobody can plant.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sgf/file_io.h"

namespace korvo::sgf {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the process and the test, so that tests running
// at the same time do not meet.
class GameFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("korvo_sgf_files_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again; leftovers under the same name would upset the entry
    // counts.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // One test takes write permission off the folder, and without it the entries inside could not
    // be removed. This also runs after a failed assertion or a skip.
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(m_dir);
  }
  std::string at(const char* name) const { return (m_dir / name).string(); }
  static void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  // Counts links as entries of their own, whatever they point to, so a leftover temporary shows as
  // one more.
  size_t entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
  }
  fs::path m_dir;
};

TEST_F(GameFiles, WriteReplacesWholeKeepsPermissionsAndLeavesNoTemporary) {
  const std::string path = at("game.sgf");
  std::string reason;
  ASSERT_TRUE(writeFileAtomically(path, "(;SZ[9];B[ee];W[cc])\n", reason)) << reason;
  // Narrows the permissions between the two writes: the new file must take over those of the file
  // it replaces, not the defaults of a fresh one.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(writeFileAtomically(path, "(;SZ[9])\n", reason)) << reason;
  const FileResult read = readFile(path);
  ASSERT_TRUE(read.ok) << read.reason;
  EXPECT_EQ(read.text, "(;SZ[9])\n");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(GameFiles, PlantedLinksAtTheOldTemporaryNameAreNotFollowed) {
  const std::string path = at("game.sgf");
  const std::string victim = at("victim");
  put(victim, "mine");
  // Opening one of these names for writing in the usual way would follow the link and overwrite
  // the victim.
  for (const char* name : {"game.sgf.tmp", ".game.sgf.tmp", "game.tmp"})
    fs::create_symlink(victim, m_dir / name);
  std::string reason;
  ASSERT_TRUE(writeFileAtomically(path, "(;SZ[9])\n", reason)) << reason;
  EXPECT_EQ(readFile(victim).text, "mine");
  EXPECT_EQ(readFile(path).text, "(;SZ[9])\n");
}

TEST_F(GameFiles, OnlyARegularFileIsReplaced) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_directory(at("folder"));
  put(at("file"), "kept");
  fs::create_symlink(at("folder"), at("to-folder"));
  fs::create_symlink(at("fifo"), at("to-fifo"));
  fs::create_symlink("/dev/null", at("to-null"));
  fs::create_symlink(at("nothing"), at("dangling"));
  fs::create_symlink(at("file"), at("to-file"));
  struct Case {
    const char* name;
    const char* what;  // in the reason
  };
  // A path that is itself a FIFO or a folder is named as such. A link is judged by its target, and
  // a dangling one is refused like the rest, so its target is not created.
  const Case refused[] = {{"fifo", "a FIFO"},
                          {"folder", "a folder"},
                          {"to-folder", "a symbolic link to something else"},
                          {"to-fifo", "a symbolic link to something else"},
                          {"to-null", "a symbolic link to something else"},
                          {"dangling", "a symbolic link to something else"}};
  // Taken once all the fixtures exist, so a temporary or a file made through the dangling link
  // would raise the count.
  const size_t before = entries();
  for (const Case& c : refused) {
    std::string reason;
    EXPECT_FALSE(writeFileAtomically(at(c.name), "new", reason)) << c.name;
    EXPECT_NE(reason.find(std::string(c.what) + ", not a regular file; not replaced"), std::string::npos)
        << c.name << ": " << reason;
  }
  EXPECT_EQ(entries(), before) << "no temporary left, nothing replaced";
  // The count alone would miss a rename over an entry, which leaves the number the same, so the
  // types are checked too.
  EXPECT_TRUE(fs::is_fifo(at("fifo")));
  EXPECT_TRUE(fs::is_symlink(at("to-null")));
  std::string reason;
  // For a link to a regular file the target gets the new text; renaming over the link itself would
  // leave the old text in the target.
  ASSERT_TRUE(writeFileAtomically(at("to-file"), "new", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(at("to-file"))) << "a linked file stays linked";
  EXPECT_EQ(readFile(at("file")).text, "new");
}

TEST_F(GameFiles, FailedWriteKeepsTheOldFile) {
  const std::string path = at("game.sgf");
  std::string reason;
  ASSERT_TRUE(writeFileAtomically(path, "old", reason));
  // The path goes through a regular file, so the write fails whoever runs the test.
  EXPECT_FALSE(writeFileAtomically(path + "/inner.sgf", "new", reason)) << "a folder that is a file";
  EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
  // The permission check does not bind root, so the rest can only be tested as another user.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes in a folder without write permission";
  // Without write permission no entry can be created or renamed here, but read and search
  // permission still let the old file be read below.
  fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(writeFileAtomically(path, "new", reason));
  EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
  EXPECT_EQ(readFile(path).text, "old");
}

TEST_F(GameFiles, ReadsOnlyRegularFilesAndNeverWaits) {
  put(at("game.sgf"), "(;SZ[9])");
  fs::create_symlink(at("game.sgf"), at("link.sgf"));
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_symlink(at("fifo"), at("to-fifo"));
  // This device has no end, so reading until end of file would not stop.
  fs::create_symlink("/dev/zero", at("to-zero"));
  {
    std::ofstream(at("big.sgf")) << "";
    fs::resize_file(at("big.sgf"), kMaxFileBytes + 1);  // sparse: no 16 MiB written
  }
  put(at("limit.sgf"), "");
  // Exactly the limit is still accepted; one byte more, as in big.sgf, is refused.
  fs::resize_file(at("limit.sgf"), kMaxFileBytes);
  EXPECT_TRUE(readFile(at("link.sgf")).ok) << "a link to a regular file is read";
  EXPECT_EQ(readFile(at("limit.sgf")).text.size(), kMaxFileBytes);
  struct Case {
    const char* name;
    const char* reason;
    const char* portuguese;
  };
  // Reading looks through links: to-fifo gets the same reason as the FIFO itself. The empty name
  // makes at() give the test folder.
  const Case refused[] = {
      {"none.sgf", "cannot open", "não foi possível abrir"},
      {"fifo", "is a FIFO, not a regular file", "é um FIFO, não um ficheiro normal"},
      {"to-fifo", "is a FIFO, not a regular file", "é um FIFO, não um ficheiro normal"},
      {"to-zero", "is a device, not a regular file", "é um dispositivo, não um ficheiro normal"},
      {"", "is a folder, not a regular file", "é uma pasta, não um ficheiro normal"},
      {"big.sgf", "is larger than 16 MiB", "tem mais de 16 MiB"},
  };
  for (const Case& c : refused) {
    const FileResult r = readFile(at(c.name));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_TRUE(r.text.empty()) << c.name;
    // Only the absent file is reported as missing, which lets a caller tell it from one that
    // exists but is refused.
    EXPECT_EQ(r.missing, std::string(c.name) == "none.sgf") << c.name;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
    EXPECT_NE(r.portugueseReason.find(c.portuguese), std::string::npos)
        << c.name << ": " << r.portugueseReason;
  }
}

}  // namespace
}  // namespace korvo::sgf
