/*
 * Builds small 3DS files in memory from nested chunks, hands them to parse3ds and checks the
 * meshes, groups and materials that come out. Accepted files go through parse(), refused ones
 * through refusal(), which also requires empty meshes and materials. The truncation test calls
 * parse3ds itself where it needs to pass a length shorter than the buffer, and the last test reads
 * real files through read3dsFile. Material 0 is a default entry made by the parser, so materials
 * from the file start at index 1 in file order, while meshes and face groups come out last first.
 */
#include "client/render/model_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/render/model_files.h"

namespace korvo::render {
namespace {

using namespace korvo::render::testing;

// The checks are EXPECT because the ASSERT macros cannot be used in a function that returns a
// value. A failed parse is therefore reported with its reason and the caller still gets the data.
ModelData parse(const Bytes& file) {
  ModelData data;
  const LoadResult r = parse3ds(file.data(), file.size(), data);
  EXPECT_TRUE(r) << r.reason;
  return data;
}

// Parses a file that must be refused; the data must come back empty.
std::string refusal(const Bytes& file) {
  ModelData data;
  const LoadResult r = parse3ds(file.data(), file.size(), data);
  EXPECT_FALSE(r);
  EXPECT_TRUE(data.meshes.empty());
  EXPECT_TRUE(data.materials.empty());
  return r.reason;
}

TEST(ModelParse, FirstChunkMustBeTheMainChunk) {
  refusal(chunk(0x3D3D, {}));
  refusal({});
  // A main chunk with nothing inside is a valid file. It yields no meshes but still the default
  // material, nameless, with a diffuse colour of zeros down to the alpha and a u scale of 1.
  const ModelData onlyMain = parse(chunk(0x4D4D, {}));
  EXPECT_TRUE(onlyMain.meshes.empty());
  ASSERT_EQ(onlyMain.materials.size(), 1u);
  EXPECT_EQ(onlyMain.materials[0].name, "");
  EXPECT_EQ(onlyMain.materials[0].diffuse, (Material::Colour{0, 0, 0, 0}));
  EXPECT_EQ(onlyMain.materials[0].uScale, 1.0f);
}

TEST(ModelParse, TurnsZUpVerticesToYUp) {
  const ModelData data = parse(modelFile({meshObject("m", {vertexList({{1, 2, 3}, {-4, 5, -6}})})}));
  ASSERT_EQ(data.meshes.size(), 1u);
  EXPECT_EQ(data.meshes[0].vertexCount, 2);
  // Each (x, y, z) becomes (x, z, -y), so (1, 2, 3) gives (1, 3, -2) and (-4, 5, -6) gives (-4,
  // -6, -5).
  EXPECT_EQ(data.meshes[0].vertices, (std::vector<float>{1, 3, -2, -4, -6, -5}));
}

TEST(ModelParse, MeshesAndGroupsComeInReverseFileOrder) {
  const ModelData data = parse(modelFile({
      material({materialName("first")}),
      material({materialName("second")}),
      meshObject("A", {vertexList({{1, 0, 0}})}),
      meshObject("B", {vertexList({{2, 0, 0}, {0, 0, 0}, {0, 1, 0}}),
                       faceList({{0, 1, 2}, {2, 1, 0}},
                                cat({faceGroup("first", {0}), faceGroup("second", {1, 0})}))}),
  }));
  // B is last in the file, so it is mesh 0 and its first x is 2; A follows with 1. The materials
  // keep their file order behind the default one.
  ASSERT_EQ(data.meshes.size(), 2u);
  EXPECT_EQ(data.meshes[0].vertices[0], 2.0f);
  EXPECT_EQ(data.meshes[1].vertices[0], 1.0f);
  ASSERT_EQ(data.materials.size(), 3u);
  EXPECT_EQ(data.materials[1].name, "first");
  EXPECT_EQ(data.materials[2].name, "second");

  const auto& groups = data.meshes[0].groups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].materialIndex, 2);
  // The group lists faces 1 and 0, and that order is kept within the group: face 1 gives 2, 1, 0
  // and face 0 then gives 0, 1, 2.
  EXPECT_EQ(groups[0].indices, (std::vector<std::uint16_t>{2, 1, 0, 0, 1, 2}));
  EXPECT_EQ(groups[0].indexCount, 6u);
  EXPECT_EQ(groups[1].materialIndex, 1);
  EXPECT_EQ(groups[1].indices, (std::vector<std::uint16_t>{0, 1, 2}));
}

TEST(ModelParse, StoredNamesHoldAtMost126Characters) {
  // With the closing zero byte, 126 characters take 127 bytes. The limit holds for material names
  // and texture file names alike.
  const std::string ok(126, 'n');
  const std::string tooLong(127, 'n');
  EXPECT_EQ(parse(modelFile({material({materialName(ok)})})).materials[1].name, ok);
  refusal(modelFile({material({materialName(tooLong)})}));
  refusal(modelFile({material({textureMap(tooLong)})}));
  // Object names are dropped whatever their length.
  EXPECT_EQ(parse(modelFile({meshObject(std::string(300, 'o'), {vertexList({{0, 0, 0}})})})).meshes.size(),
            1u);
}

TEST(ModelParse, FaceGroupsFindMaterialsDefinedBeforeThem) {
  // A group naming a material that only comes later.
  refusal(modelFile({triangleObject("m", "late"), material({materialName("late")})}));
  // Names match case-sensitively.
  refusal(modelFile({material({materialName("Wood")}), triangleObject("m", "wood")}));

  // The empty group name finds the default material at index 0, whose name is empty too, and not
  // "x" at index 1.
  const ModelData empty = parse(modelFile({material({materialName("x")}), triangleObject("m", "")}));
  ASSERT_EQ(empty.meshes[0].groups.size(), 1u);
  EXPECT_EQ(empty.meshes[0].groups[0].materialIndex, 0);

  // A group of no faces is ignored, even with an unknown name.
  const ModelData none =
      parse(modelFile({meshObject("m", {vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                        faceList({{0, 1, 2}}, faceGroup("nobody", {}))})}));
  EXPECT_TRUE(none.meshes[0].groups.empty());
}

TEST(ModelParse, ReadsMaterialValues) {
  const ModelData data = parse(modelFile(
      {material({
           materialName("m"),
           colour24(0xA010, 255, 0, 51),
           colourFloat(0xA020, 0.25f, 0.5f, 0.75f),
           // Two values in one colour chunk: the last one wins.
           chunk(0xA030, cat({chunk(0x0011, {255, 255, 255}), chunk(0x0013, floats({0.5f, 0.5f, 0.5f}))})),
           intPercentage(0xA040, 50),
           intPercentage(0xA050, 25),
           textureMap("wood.tga", {floatChunk(0xA354, 2.5f), floatChunk(0xA356, 0.5f)}),
       }),
       material({colourFloat(0xA010, 0.1f, 0.2f, 0.3f), chunk(0xA010, chunk(0x0099, {1, 2, 3}))})}));
  // Integer colour parts are divided by 255, so 51 becomes 0.2, while float parts are taken as
  // they are. A colour that was read gets alpha 1, unlike the zero alpha of the default material.
  const Material& m = data.materials[1];
  EXPECT_FLOAT_EQ(m.ambient[0], 1.0f);
  EXPECT_FLOAT_EQ(m.ambient[1], 0.0f);
  EXPECT_FLOAT_EQ(m.ambient[2], 0.2f);
  EXPECT_EQ(m.ambient[3], 1.0f);
  EXPECT_EQ(m.diffuse, (Material::Colour{0.25f, 0.5f, 0.75f, 1.0f}));
  // The percentage is scaled to a range of 128: 50 percent gives 64. Transparency stays a
  // fraction, so 25 percent gives 0.25.
  EXPECT_FLOAT_EQ(m.shininess, 64.0f);
  EXPECT_FLOAT_EQ(m.transparency, 0.25f);
  EXPECT_EQ(m.textureFile, "wood.tga");
  EXPECT_TRUE(m.hasTextureMap);
  // Parsing records the file name and sets hasTextureMap, but textureMade stays false.
  EXPECT_FALSE(m.textureMade);
  EXPECT_EQ(m.uScale, 2.5f);
  EXPECT_EQ(m.vScale, 0.5f);
  EXPECT_EQ(m.specular, (Material::Colour{0.5f, 0.5f, 0.5f, 1.0f}));
  // A colour chunk with nothing recognised inside keeps the earlier value.
  EXPECT_EQ(data.materials[2].ambient, (Material::Colour{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_FALSE(data.materials[2].hasTextureMap);
}

TEST(ModelParse, ColourSubChunkCutShortFails) {
  // A float colour needs 12 bytes and the body has 4. The chunk is the last in the file, so
  // reading it runs into the file's end.
  Bytes file = modelFile({material({chunk(0xA010, chunk(0x0010, {1, 2, 3, 4}))})});
  EXPECT_EQ(refusal(file), "file ends inside a chunk");
}

TEST(ModelParse, GroupScalesMultiplyTheWholeMeshCoordinates) {
  const ModelData data = parse(modelFile({
      material({materialName("two"), textureMap("a.tga", {floatChunk(0xA354, 2), floatChunk(0xA356, 5)})}),
      material({materialName("three"), textureMap("b.tga", {floatChunk(0xA354, 3)})}),
      meshObject("m",
                 {vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), mapping({{0.5f, 0.25f}, {1, 1}, {-1, 0.1f}}),
                  faceList({{0, 1, 2}, {0, 2, 1}}, cat({faceGroup("two", {0}), faceGroup("three", {1})}))}),
  }));
  // Both groups scale the coordinates of the whole mesh, so the factors multiply: u by 2 * 3 = 6,
  // and v by 5 * 1 = 5, since "three" gives no v scale. The pair (0.5, 0.25) thus becomes (3,
  // 1.25).
  const std::vector<float> expected = {3, 1.25f, 6, 5, -6, 0.5f};
  const auto& uv = data.meshes[0].texCoords;
  ASSERT_EQ(uv.size(), expected.size());
  for (std::size_t i = 0; i < uv.size(); ++i) EXPECT_FLOAT_EQ(uv[i], expected[i]) << i;
}

TEST(ModelParse, NormalsAreAreaWeightedAndCollinearTrianglesAddNothing) {
  // File vertices (x, y, z) become (x, z, -y) before the normals are made.
  const ModelData data = parse(modelFile({meshObject(
      "m",
      {vertexList({{0, 0, 0}, {0, -2, 0}, {2, 0, 0}, {0, 0, 1}, {0, -1, 0}, {5, 5, 5}, {1, 0, 0}, {3, 0, 0}}),
       faceList({{0, 1, 2}, {0, 3, 4}, {0, 6, 7}})})}));
  const auto& n = data.meshes[0].normals;
  ASSERT_EQ(n.size(), 24u);
  // Vertex 0: a triangle of twice the area facing +y and one facing +x.
  const float s = 1.0f / std::sqrt(17.0f);
  // The edge cross products are added without being normalised first: (0, 4, 0) from face 0 and
  // (1, 0, 0) from face 1. The sum (1, 4, 0) has length sqrt(17), and dividing by it gives the
  // unit normal. The collinear face 2 adds a zero vector.
  EXPECT_FLOAT_EQ(n[0], s);
  EXPECT_FLOAT_EQ(n[1], 4 * s);
  EXPECT_FLOAT_EQ(n[2], 0);
  EXPECT_FLOAT_EQ(n[4], 1);  // vertex 1, only the +y triangle
  // Vertex 5 is used by no triangle; vertices 6 and 7 only by a collinear one.
  for (std::size_t i = 15; i < 24; ++i) EXPECT_EQ(n[i], 0.0f) << i;
}

TEST(ModelParse, RefusesBrokenMeshes) {
  // Three vertices make 0, 1 and 2 the valid indices. Cases that add something to this list are
  // refused for the addition, not for the vertices.
  const Bytes tri = vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  struct Case {
    const char* what;
    Bytes file;
  };
  // The order of chunks matters as well as their content: faces and mappings need a vertex list
  // before them. A later, shorter vertex list is refused too, because three-vertex faces or
  // mappings would no longer fit the one vertex left.
  const Case cases[] = {
      {"no vertices", modelFile({meshObject("m", {vertexList({})})})},
      {"no faces", modelFile({meshObject("m", {tri, faceList({})})})},
      {"faces before vertices", modelFile({meshObject("m", {faceList({{0, 0, 0}}), tri})})},
      {"mapping before vertices", modelFile({meshObject("m", {mapping({{0, 0}}), tri})})},
      {"mapping count", modelFile({meshObject("m", {tri, mapping({{0, 0}, {1, 1}})})})},
      {"group without faces", modelFile({meshObject("m", {tri, chunk(0x4120, {}), faceGroup("", {0})})})},
      {"group face number", modelFile({meshObject("m", {tri, faceList({{0, 1, 2}}, faceGroup("", {1}))})})},
      {"vertex index", modelFile({meshObject("m", {tri, faceList({{0, 1, 3}})})})},
      {"shrunk vertex list",
       modelFile({meshObject("m", {tri, faceList({{0, 1, 2}}), vertexList({{0, 0, 0}})})})},
      {"shrunk under mapping",
       modelFile({meshObject("m", {tri, mapping({{0, 0}, {1, 0}, {0, 1}}), vertexList({{0, 0, 0}})})})},
  };
  for (const Case& c : cases) {
    // refusal() is shared by these cases, so the trace is what tells which one failed.
    SCOPED_TRACE(c.what);
    refusal(c.file);
  }
}

TEST(ModelParse, TruncatedFilesFailInsideHandledChunksOnly) {
  const Bytes file = modelFile({material({materialName("m")}), triangleObject("t", "m")});
  constexpr std::size_t kObjectStart = 26;  // headers 12, material 14
  constexpr std::size_t kVertexData = 48;   // object, name, mesh and list headers, count
  ModelData data;
  // The cut falls exactly between two chunks. The main chunk then claims more than is there, yet
  // parsing succeeds with the default material and "m".
  EXPECT_TRUE(parse3ds(file.data(), kObjectStart, data));
  EXPECT_TRUE(data.meshes.empty());
  EXPECT_EQ(data.materials.size(), 2u);
  // Thirteen bytes hold one whole vertex of 12 bytes and the first byte of the next, so the cut is
  // inside a list being read. It fails, unlike a cut between chunks.
  EXPECT_FALSE(parse3ds(file.data(), kVertexData + 13, data));
  EXPECT_FALSE(parse3ds(file.data(), file.size() - 1, data));  // inside the group's face numbers
  // No cut makes the parser read past the end.
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    parse3ds(file.data(), cut, data);
  }
  // Chunks that end beyond their parent just end that level.
  Bytes longer = file;
  // Byte 2 is the lowest byte of the main chunk's length, after the two-byte id. The length goes
  // from 112 to 255.
  longer[2] = 0xFF;  // main chunk claims far more bytes than the file has
  EXPECT_EQ(parse(longer).materials.size(), 2u);
  Bytes outgrown = chunk(0x4D4D, chunk(0x3D3D, {}));
  // Byte 8 is the lowest length byte of the editor chunk, whose header starts at 6. It now claims
  // 96 bytes inside a main chunk of 12.
  outgrown[8] = 0x60;  // editor chunk longer than the main chunk
  EXPECT_TRUE(parse(outgrown).meshes.empty());
  // A chunk of length 0 ends its level instead of being read forever.
  Bytes zero = modelFile({material({materialName("m")})});
  // The material chunk starts at byte 12 behind two 6-byte headers. Clearing its id and the low
  // half of its length makes both zero, since the high half is already zero. Only the default
  // material remains.
  zero[12] = zero[13] = zero[14] = zero[15] = 0;
  EXPECT_EQ(parse(zero).materials.size(), 1u);
}

TEST(ModelParse, ReadsAssetPaths) {
  ScratchDir dir("3ds");
  // ScratchDir has made its folder the working directory, so the relative asset paths below lead
  // here. The group name is empty, so the file needs no material of its own.
  writeFile(dir.path() / "modelos" / "one.3DS", modelFile({triangleObject("t", "")}));
  ModelData data;
  EXPECT_TRUE(read3dsFile("modelos\\one.3DS", data));
  EXPECT_EQ(data.meshes.size(), 1u);
  // The same data object is passed again on purpose: a failed read must also clear the mesh left
  // by the successful one.
  EXPECT_FALSE(read3dsFile("modelos\\two.3DS", data));
  EXPECT_TRUE(data.meshes.empty());
}

}  // namespace
}  // namespace korvo::render
