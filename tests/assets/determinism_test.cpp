// The generator writes the same bytes on every run, and the same as the
// folder the build made.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/assets/asset_files.h"

namespace korvo::assets_test {
namespace {

namespace fs = std::filesystem;

// Keyed by file name, because directory iteration has no fixed order. Binary mode keeps the bytes
// exactly as they are on disk.
std::map<std::string, std::vector<char>> readFolder(const fs::path& folder) {
  std::map<std::string, std::vector<char>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

fs::path generate(const std::string& tag) {
  // The process id keeps parallel test processes apart, and the tag keeps the two runs of one
  // process apart. Removing the folder first stops leftovers under a reused id from counting as
  // output.
  const fs::path out = fs::temp_directory_path() / ("korvo_assets_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string command = std::string("\"") + KORVO_ASSETGEN + "\" \"" + out.string() + "\"";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return out;
}

TEST(DeterminismTest, TwoRunsAndTheBuildFolderHoldTheSameBytes) {
  const fs::path first = generate("a"), second = generate("b");
  const auto a = readFolder(first), b = readFolder(second), built = readFolder(modelosDir());
  // Everything is in memory by now, so the folders can go before an assertion below ends the test
  // early.
  fs::remove_all(first);
  fs::remove_all(second);
  ASSERT_FALSE(a.empty());
  // With equal counts, finding every name of a in the other two maps also proves that they hold no
  // extra file.
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), built.size());
  for (const auto& [name, bytes] : a) {
    ASSERT_TRUE(b.count(name)) << name;
    EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    ASSERT_TRUE(built.count(name)) << name;
    EXPECT_TRUE(bytes == built.at(name)) << name << " differs from the built folder";
  }
}

TEST(DeterminismTest, FolderStaysSmall) {
  uintmax_t total = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(modelosDir())) total += entry.file_size();
  EXPECT_LT(total, 6u * 1024 * 1024);
}

}  // namespace
}  // namespace korvo::assets_test
