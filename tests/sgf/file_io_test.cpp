// Game files: whole reads, and writes that replace a file at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sgf/file_io.h"

namespace korvo::sgf {
namespace {

namespace fs = std::filesystem;

class GameFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("korvo_sgf_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST_F(GameFiles, WriteReplacesWholeAndLeavesNoTemporary) {
  const std::string path = (m_dir / "game.sgf").string();
  std::string reason;
  ASSERT_TRUE(writeFileAtomically(path, "(;SZ[9];B[ee];W[cc])\n", reason)) << reason;
  ASSERT_TRUE(writeFileAtomically(path, "(;SZ[9])\n", reason)) << reason;
  const FileResult read = readFile(path);
  ASSERT_TRUE(read.ok) << read.reason;
  EXPECT_EQ(read.text, "(;SZ[9])\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(GameFiles, FailedWriteKeepsTheOldFile) {
  const std::string path = (m_dir / "game.sgf").string();
  std::string reason;
  ASSERT_TRUE(writeFileAtomically(path, "old", reason));
  // A folder where the temporary file should go stops even root.
  fs::create_directory(path + ".tmp");
  EXPECT_FALSE(writeFileAtomically(path, "new", reason));
  EXPECT_NE(reason.find("cannot create"), std::string::npos) << reason;
  EXPECT_EQ(readFile(path).text, "old");
  // A folder that is a file.
  EXPECT_FALSE(writeFileAtomically(path + "/inner.sgf", "new", reason));
}

TEST_F(GameFiles, ReadRefusals) {
  const FileResult missing = readFile((m_dir / "none.sgf").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.reason.find("cannot open"), std::string::npos) << missing.reason;
  const FileResult folder = readFile(m_dir.string());
  EXPECT_FALSE(folder.ok);
  const std::string big = (m_dir / "big.sgf").string();
  {
    std::ofstream out(big, std::ios::binary);
    const std::string block(1 << 20, ' ');
    for (size_t i = 0; i <= kMaxFileBytes >> 20; ++i) out << block;
  }
  const FileResult large = readFile(big);
  EXPECT_FALSE(large.ok);
  EXPECT_NE(large.reason.find("larger than"), std::string::npos) << large.reason;
}

}  // namespace
}  // namespace korvo::sgf
