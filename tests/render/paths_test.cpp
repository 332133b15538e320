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
  testing::writeFile(dir.path() / "modelos" / "Wood.tga", {1});
  testing::writeFile(dir.path() / "modelos" / "wood.TGA", {2});
  testing::writeFile(dir.path() / "modelos" / "stone.tga", {3});
  testing::writeFile(dir.path() / "top.tga", {4});

  EXPECT_EQ(resolveInFolder("modelos", "Wood.tga"), "modelos/Wood.tga");  // exact name wins
  EXPECT_EQ(resolveInFolder("modelos", "WOOD.tga"), "modelos/Wood.tga");  // smallest of two matches
  EXPECT_EQ(resolveInFolder("modelos", "STONE.TGA"), "modelos/stone.tga");
  EXPECT_EQ(resolveInFolder("", "TOP.TGA"), "top.tga");
  EXPECT_EQ(resolveInFolder("modelos", "missing.tga"), "modelos/missing.tga");
  EXPECT_EQ(resolveInFolder("absent", "x.tga"), "absent/x.tga");
}

}  // namespace
}  // namespace korvo::render
