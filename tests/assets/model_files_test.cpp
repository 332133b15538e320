// Every generated model loads with the client's parser with the materials
// and textures it is drawn with.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/render/asset_names.h"
#include "tests/assets/asset_files.h"

namespace korvo::assets_test {
namespace {

// The name is compared exactly, and an empty texture also demands that the parser reports no
// texture map.
struct ExpectedMaterial {
  std::string name;
  std::string texture;  // empty: untextured
};

// Materials stand in the order of the file, because the test compares them by position. The
// parser's default material is not listed.
struct ModelCase {
  std::string file;
  std::vector<ExpectedMaterial> materials;
};

// The list is built on the first call and shared afterwards by the parameterised tests and the
// asset list check. A new model needs an entry here, or the check at the end of the file fails.
const std::vector<ModelCase>& modelCases() {
  static const std::vector<ModelCase> cases = {
      {std::string(assets::kBoard9.board),
       {{"tabuleiro_topo", std::string(assets::kBoard9.boardTexture)},
        {"tabuleiro_lado", std::string(assets::kSideWood)},
        {"tabuleiro_pes", std::string(assets::kDarkWood)},
        {"linhas", ""}}},
      {std::string(assets::kBoard13.board),
       {{"tabuleiro_topo", std::string(assets::kBoard13.boardTexture)},
        {"tabuleiro_lado", std::string(assets::kSideWood)},
        {"tabuleiro_pes", std::string(assets::kDarkWood)},
        {"linhas", ""}}},
      {std::string(assets::kBoard19.board),
       {{"tabuleiro_topo", std::string(assets::kBoard19.boardTexture)},
        {"tabuleiro_lado", std::string(assets::kSideWood)},
        {"tabuleiro_pes", std::string(assets::kDarkWood)},
        {"linhas", ""}}},
      {std::string(assets::kBoard9.whiteStone), {{"pedra_branca", ""}}},
      {std::string(assets::kBoard9.blackStone), {{"pedra_preta", ""}}},
      {std::string(assets::kBoard13.whiteStone), {{"pedra_branca", ""}}},
      {std::string(assets::kBoard13.blackStone), {{"pedra_preta", ""}}},
      {std::string(assets::kBoard13.whiteStoneLow), {{"pedra_branca", ""}}},
      {std::string(assets::kBoard13.blackStoneLow), {{"pedra_preta", ""}}},
      {std::string(assets::kBoard19.whiteStone), {{"pedra_branca", ""}}},
      {std::string(assets::kBoard19.blackStone), {{"pedra_preta", ""}}},
      {std::string(assets::kBoard9.whiteStoneLow), {{"pedra_branca", ""}}},
      {std::string(assets::kBoard9.blackStoneLow), {{"pedra_preta", ""}}},
      {std::string(assets::kBoard19.whiteStoneLow), {{"pedra_branca", ""}}},
      {std::string(assets::kBoard19.blackStoneLow), {{"pedra_preta", ""}}},
      {std::string(assets::kLanternStand),
       {{"andom_madeira", std::string(assets::kDarkWood)}, {"andom_prato", ""}}},
      {std::string(assets::kLanternPaper), {{"andom_papel", std::string(assets::kLanternPaperTexture)}}},
      {std::string(assets::kTempleRoom),
       {{"templo_tatami", std::string(assets::kTatami)},
        {"templo_shoji", std::string(assets::kShoji)},
        {"templo_teto", std::string(assets::kCeiling)},
        {"templo_rodape", std::string(assets::kDarkWood)},
        {"templo_pilar", std::string(assets::kDarkWood)},
        {"templo_reboco", ""}}},
      {std::string(assets::kBowls), {{"pote_madeira", std::string(assets::kSideWood)}}},
      {std::string(assets::kFigure),
       {{"manto", std::string(assets::kRobe)}, {"pele", ""}, {"cabelo", ""}, {"faixa", ""}, {"borlas", ""}}},
      {std::string(assets::kScreen),
       {{"byoubu_painel", std::string(assets::kScreenPainting)},
        {"byoubu_verso", ""},
        {"byoubu_moldura", ""}}},
      {std::string(assets::kSecondScreen),
       {{"byoubu_painel", std::string(assets::kSecondScreenPainting)},
        {"byoubu_verso", ""},
        {"byoubu_moldura", ""}}},
      {std::string(assets::kEarth), {{"terra", std::string(assets::kEarthTexture)}}},
      {std::string(assets::kMoon), {{"lua", std::string(assets::kMoonTexture)}}},
  };
  return cases;
}

// Each test below runs once for each entry of modelCases() and loads the model afresh, so no test
// depends on another.
class ModelFileTest : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelFileTest, HoldsItsMaterialsAfterTheDefaultOne) {
  const ModelCase& c = GetParam();
  const render::ModelData model = loadModel(c.file);
  // The extra one is the parser's default material at index 0: a board lists four materials and
  // loads with five. The assertion must stop the test here, as the loop indexes the loaded list by
  // the expected one.
  ASSERT_EQ(model.materials.size(), c.materials.size() + 1);
  EXPECT_EQ(model.materials[0].name, "");
  for (size_t i = 0; i < c.materials.size(); ++i) {
    const render::Material& m = model.materials[i + 1];
    EXPECT_EQ(m.name, c.materials[i].name);
    // Checked both ways: a listed texture must be present, and a material listed without one must
    // not bring one.
    EXPECT_EQ(m.hasTextureMap, !c.materials[i].texture.empty()) << m.name;
    EXPECT_EQ(m.textureFile, c.materials[i].texture) << m.name;
    // With both scales at 1 the mapping coordinates of the file apply as they are.
    EXPECT_EQ(m.uScale, 1.0f) << m.name;
    EXPECT_EQ(m.vScale, 1.0f) << m.name;
    // File colours arrive opaque; a dark default would draw nothing useful.
    EXPECT_EQ(m.diffuse[3], 1.0f) << m.name;
    // OpenGL accepts a shininess from 0 to 128 and rejects a larger value with an error.
    EXPECT_LE(m.shininess, 128.0f) << m.name;
  }
}

TEST_P(ModelFileTest, EveryNamedTextureDecodesWithPowerOfTwoSides) {
  const render::ModelData model = loadModel(GetParam().file);
  for (const render::Material& m : model.materials) {
    if (!m.hasTextureMap) continue;
    const render::Image image = loadPicture(m.textureFile);
    // An empty picture must stop the test here, since a side of 0 would pass the power-of-two
    // checks below: 0 & anything is 0.
    ASSERT_FALSE(image.empty()) << m.textureFile;
    // Sides the mipmap builder would have to rescale blur the picture.
    EXPECT_EQ(image.width() & (image.width() - 1), 0u) << m.textureFile;
    // n & (n - 1) clears the lowest set bit, so it is 0 only when a single bit was set: 256 & 255
    // is 0, while 300 & 299 is 296.
    EXPECT_EQ(image.height() & (image.height() - 1), 0u) << m.textureFile;
  }
}

TEST_P(ModelFileTest, EveryFaceIsDrawnWithAMaterialAndValidIndices) {
  const render::ModelData model = loadModel(GetParam().file);
  ASSERT_FALSE(model.meshes.empty());
  for (const render::Mesh& mesh : model.meshes) {
    ASSERT_GT(mesh.vertexCount, 0);
    ASSERT_FALSE(mesh.groups.empty());
    // Counts the faces the groups cover, to be held against the mesh's own face count after the
    // loop.
    size_t grouped = 0;
    bool anyTextured = false;
    for (const render::FaceGroup& g : mesh.groups) {
      // Index 0 is the default material, so a group that names it was never given a material of
      // the file. The upper bound below must hold before the index is used to look the material
      // up.
      ASSERT_GT(g.materialIndex, 0) << "a group falls back to the black default material";
      ASSERT_LT(g.materialIndex, model.materials.size());
      anyTextured = anyTextured || model.materials[g.materialIndex].hasTextureMap;
      for (uint16_t index : g.indices) ASSERT_LT(index, mesh.vertexCount);
      // Three indices make one face, so a group of 12 indices adds 4.
      grouped += g.indexCount / 3;
    }
    EXPECT_EQ(grouped, mesh.faceCount) << "faces outside every group are never drawn";
    // The equality works in both directions: a mesh with a textured group must carry coordinates,
    // and a mesh without one must carry none.
    EXPECT_EQ(!mesh.texCoords.empty(), anyTextured) << "textured groups need mapping coordinates";
  }
}

INSTANTIATE_TEST_SUITE_P(Modelos, ModelFileTest, testing::ValuesIn(modelCases()),
                         [](const testing::TestParamInfo<ModelCase>& info) {
                           // The test name is the file name up to its first dot. GoogleTest wants
                           // these names unique, so two models may not differ in their extension
                           // alone.
                           std::string name = info.param.file.substr(0, info.param.file.find('.'));
                           for (char& ch : name) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so a hyphen has to be replaced.
                             if (ch == '.' || ch == '-') ch = '_';
                           }
                           return name;
                         });

// The one list of asset names and the folder the generator wrote agree
// both ways, and every model of the list has its case above.
TEST(AssetList, NamesEveryGeneratedFileOnceAndEveryModelHasItsCase) {
  std::set<std::string> listed;
  for (std::string_view name : assets::kAllAssets)
    EXPECT_TRUE(listed.insert(std::string(name)).second) << name << " is listed twice";
  std::set<std::string> written;
  // The iterator does not descend into subfolders, but a subfolder would itself count as an entry
  // and so fail the comparison.
  for (const auto& entry : std::filesystem::directory_iterator(modelosDir()))
    written.insert(entry.path().filename().string());
  // Equal sets mean that neither a listed file is missing nor an unlisted one left in the folder.
  EXPECT_EQ(listed, written);
  std::set<std::string> cased;
  for (const ModelCase& c : modelCases()) cased.insert(c.file);
  for (const std::string& name : listed) {
    // The ending is compared with its capitals, and the other assets, such as textures, need no
    // case.
    if (name.ends_with(".3DS")) {
      EXPECT_TRUE(cased.contains(name)) << name;
    }
  }
}

}  // namespace
}  // namespace korvo::assets_test
