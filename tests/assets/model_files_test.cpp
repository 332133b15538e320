// Every generated model loads with the client's parser with the materials
// and textures it is drawn with.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/assets/asset_files.h"

namespace korvo::assets_test {
namespace {

struct ExpectedMaterial {
  std::string name;
  std::string texture;  // empty: untextured
};

struct ModelCase {
  std::string file;
  std::vector<ExpectedMaterial> materials;
};

const std::vector<ModelCase>& modelCases() {
  static const std::vector<ModelCase> cases = {
      {"tabuleiro_9x9.3DS",
       {{"tabuleiro_topo", "tabuleiro_9x9.tga"},
        {"tabuleiro_lado", "madeira_lado.tga"},
        {"tabuleiro_pes", "madeira_escura.tga"},
        {"linhas", ""}}},
      {"tabuleiro_19x19.3DS",
       {{"tabuleiro_topo", "tabuleiro_19x19.tga"},
        {"tabuleiro_lado", "madeira_lado.tga"},
        {"tabuleiro_pes", "madeira_escura.tga"},
        {"linhas", ""}}},
      {"peca_branca_9x9.3DS", {{"pedra_branca", ""}}},
      {"peca_preta_9x9.3DS", {{"pedra_preta", ""}}},
      {"peca_branca_19x19.3DS", {{"pedra_branca", ""}}},
      {"peca_preta_19x19.3DS", {{"pedra_preta", ""}}},
      {"peca_branca_9x9_simples.3DS", {{"pedra_branca", ""}}},
      {"peca_preta_9x9_simples.3DS", {{"pedra_preta", ""}}},
      {"peca_branca_19x19_simples.3DS", {{"pedra_branca", ""}}},
      {"peca_preta_19x19_simples.3DS", {{"pedra_preta", ""}}},
      {"andom_madeira.3DS", {{"andom_madeira", "madeira_escura.tga"}, {"andom_prato", ""}}},
      {"andom_papel.3DS", {{"andom_papel", "papel_andom.tga"}}},
      {"templo_dentro.3DS",
       {{"templo_tatami", "tatami.tga"},
        {"templo_shoji", "shoji.tga"},
        {"templo_teto", "teto.tga"},
        {"templo_rodape", "madeira_escura.tga"},
        {"templo_pilar", "madeira_escura.tga"},
        {"templo_reboco", ""}}},
      {"potes.3DS", {{"pote_madeira", "madeira_lado.tga"}}},
      {"shugenja.3DS", {{"manto", "manto.tga"}, {"pele", ""}, {"cabelo", ""}, {"faixa", ""}, {"borlas", ""}}},
      {"byoubu.3DS", {{"byoubu_painel", "byoubu_pintura.tga"}, {"byoubu_verso", ""}, {"byoubu_moldura", ""}}},
      {"byoubu2.3DS",
       {{"byoubu_painel", "byoubu2_pintura.tga"}, {"byoubu_verso", ""}, {"byoubu_moldura", ""}}},
      {"terra.3DS", {{"terra", "terra.tga"}}},
      {"lua.3DS", {{"lua", "lua.tga"}}},
  };
  return cases;
}

class ModelFileTest : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelFileTest, HoldsItsMaterialsAfterTheDefaultOne) {
  const ModelCase& c = GetParam();
  const render::ModelData model = loadModel(c.file);
  ASSERT_EQ(model.materials.size(), c.materials.size() + 1);
  EXPECT_EQ(model.materials[0].name, "");
  for (size_t i = 0; i < c.materials.size(); ++i) {
    const render::Material& m = model.materials[i + 1];
    EXPECT_EQ(m.name, c.materials[i].name);
    EXPECT_EQ(m.hasTextureMap, !c.materials[i].texture.empty()) << m.name;
    EXPECT_EQ(m.textureFile, c.materials[i].texture) << m.name;
    EXPECT_EQ(m.uScale, 1.0f) << m.name;
    EXPECT_EQ(m.vScale, 1.0f) << m.name;
    // File colours arrive opaque; a dark default would draw nothing useful.
    EXPECT_EQ(m.diffuse[3], 1.0f) << m.name;
    EXPECT_LE(m.shininess, 128.0f) << m.name;
  }
}

TEST_P(ModelFileTest, EveryNamedTextureDecodesWithPowerOfTwoSides) {
  const render::ModelData model = loadModel(GetParam().file);
  for (const render::Material& m : model.materials) {
    if (!m.hasTextureMap) continue;
    const render::Image image = loadPicture(m.textureFile);
    ASSERT_FALSE(image.empty()) << m.textureFile;
    // Sides the mipmap builder would have to rescale blur the picture.
    EXPECT_EQ(image.width() & (image.width() - 1), 0u) << m.textureFile;
    EXPECT_EQ(image.height() & (image.height() - 1), 0u) << m.textureFile;
  }
}

TEST_P(ModelFileTest, EveryFaceIsDrawnWithAMaterialAndValidIndices) {
  const render::ModelData model = loadModel(GetParam().file);
  ASSERT_FALSE(model.meshes.empty());
  for (const render::Mesh& mesh : model.meshes) {
    ASSERT_GT(mesh.vertexCount, 0);
    ASSERT_FALSE(mesh.groups.empty());
    size_t grouped = 0;
    bool anyTextured = false;
    for (const render::FaceGroup& g : mesh.groups) {
      ASSERT_GT(g.materialIndex, 0) << "a group falls back to the black default material";
      ASSERT_LT(g.materialIndex, model.materials.size());
      anyTextured = anyTextured || model.materials[g.materialIndex].hasTextureMap;
      for (uint16_t index : g.indices) ASSERT_LT(index, mesh.vertexCount);
      grouped += g.indexCount / 3;
    }
    EXPECT_EQ(grouped, mesh.faceCount) << "faces outside every group are never drawn";
    EXPECT_EQ(!mesh.texCoords.empty(), anyTextured) << "textured groups need mapping coordinates";
  }
}

INSTANTIATE_TEST_SUITE_P(Modelos, ModelFileTest, testing::ValuesIn(modelCases()),
                         [](const testing::TestParamInfo<ModelCase>& info) {
                           std::string name = info.param.file.substr(0, info.param.file.find('.'));
                           for (char& ch : name) {
                             if (ch == '.' || ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace korvo::assets_test
