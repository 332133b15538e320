/*
 * Checks how asset names written with backslashes turn into file paths, how a file is found when
 * its case differs, and which folder becomes the asset root. The file tests run inside a
 * ScratchDir, so relative results are relative to that folder. The root is global state: the last
 * test sets it and puts it back to empty at its end.
 */
#include "client/render/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/render/test_files.h"

namespace korvo::render {
namespace {

TEST(AssetPaths, BackslashesBecomeSlashesAndTheFolderIsBeforeTheLast) {
  struct Case {
    const char* asset;
    const char* native;
    const char* folder;
  };
  // The folder keeps its backslashes, and only a backslash separates it from the name, so
  // "with/slash.tga" has no folder.
  const Case cases[] = {
      {"modelos\\fmorange.tga", "modelos/fmorange.tga", "modelos"},
      {"a\\b\\c.3DS", "a/b/c.3DS", "a\\b"},
      {"plain.tga", "plain.tga", ""},
      {"with/slash.tga", "with/slash.tga", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nativePath(c.asset), c.native);
    EXPECT_EQ(assetFolder(c.asset), c.folder);
  }
}

TEST(AssetPaths, FilesResolveInTheFolderIgnoringCaseWhenNeeded) {
  testing::ScratchDir dir("paths");
  // This name differs from the one before only in case, so the test needs a file system that tells
  // them apart. Uppercase sorts before lowercase, which makes "Wood.tga" the smaller match.
  testing::writeFile(dir.path() / "modelos" / "Wood.tga", {1});
  testing::writeFile(dir.path() / "modelos" / "wood.TGA", {2});
  testing::writeFile(dir.path() / "modelos" / "stone.tga", {3});
  testing::writeFile(dir.path() / "top.tga", {4});

  EXPECT_EQ(resolveInFolder("modelos", "Wood.tga"), "modelos/Wood.tga");  // exact name wins
  EXPECT_EQ(resolveInFolder("modelos", "WOOD.tga"), "modelos/Wood.tga");  // smallest of two matches
  EXPECT_EQ(resolveInFolder("modelos", "STONE.TGA"), "modelos/stone.tga");
  EXPECT_EQ(resolveInFolder("", "TOP.TGA"), "top.tga");
  // When nothing matches, the joined path comes back with the name as it was asked for, even if
  // the folder does not exist.
  EXPECT_EQ(resolveInFolder("modelos", "missing.tga"), "modelos/missing.tga");
  EXPECT_EQ(resolveInFolder("absent", "x.tga"), "absent/x.tga");
}

TEST(AssetRoot, FirstFolderHoldingModelosWinsAndEveryAssetIsReadThere) {
  testing::ScratchDir dir("root");
  const std::string program = (dir.path() / "prefix" / "bin").string();
  const std::string shared = (dir.path() / "prefix" / "share" / "korvo").string();
  std::filesystem::create_directories(program);
  testing::writeFile(std::filesystem::path(shared) / "modelos" / "Wood.tga", {1});
  // The second entry goes through "..", yet the result is compared with the plain shared path, so
  // the chosen folder must come back normalised.
  const std::vector<std::string> order = {program, program + "/../share/korvo", ""};

  // Only the shared folder has it: found through the program's "..".
  EXPECT_EQ(firstFolderWithAssets(order), shared);
  // The working folder is the last resort, and "" names it.
  testing::writeFile(dir.path() / "modelos" / "here.tga", {2});
  EXPECT_EQ(firstFolderWithAssets({program, ""}), "");
  // Beside the program comes first.
  testing::writeFile(std::filesystem::path(program) / "modelos" / "near.tga", {3});
  EXPECT_EQ(firstFolderWithAssets(order), program);
  // A plain file called modelos does not count; none found gives "".
  testing::writeFile(dir.path() / "other" / "modelos", {4});
  EXPECT_EQ(firstFolderWithAssets({(dir.path() / "other").string()}), "");

  setAssetRoot(shared);
  EXPECT_EQ(assetFile("modelos\\Wood.tga"), shared + "/modelos/Wood.tga");
  // The search that ignores case runs under the root as well, and the result carries the root in
  // front.
  EXPECT_EQ(resolveInFolder("modelos", "WOOD.TGA"), shared + "/modelos/Wood.tga");
  // An empty root makes paths relative again, so tests that run later in this process do not
  // inherit the shared folder.
  setAssetRoot("");
  EXPECT_EQ(assetFile("modelos\\Wood.tga"), "modelos/Wood.tga");
}

}  // namespace
}  // namespace korvo::render
