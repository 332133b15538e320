// Decoding a 512 x 512 32-bit TGA picture (raw and run-length) and parsing a
// 3DS model of 50,000 textured triangles, all from memory.
#include <benchmark/benchmark.h>

#include "client/render/image.h"
#include "client/render/model_parser.h"
#include "tests/render/model_files.h"

namespace {

using namespace korvo::render;
using namespace korvo::render::testing;

constexpr std::uint16_t kSide = 512;

// Horizontal bands of 37 pixels: runs of one colour cross row ends, and a
// few lone pixels per row make raw packets.
Bytes pictureBytes() {
  Bytes pixels;
  pixels.reserve(std::size_t{kSide} * kSide * 4);
  for (std::uint32_t i = 0; i < std::uint32_t{kSide} * kSide; ++i) {
    const std::uint32_t band = i / 37;
    const bool lone = i % kSide < 8;
    pixels.push_back(static_cast<std::uint8_t>(lone ? i : band));
    pixels.push_back(static_cast<std::uint8_t>(band * 3));
    pixels.push_back(static_cast<std::uint8_t>(band * 7));
    pixels.push_back(255);
  }
  return pixels;
}

void decode(benchmark::State& state, const Bytes& file) {
  Image image;
  for (auto _ : state) {
    if (!image.decodeTga(file.data(), file.size())) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(image.pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_DecodeTgaRaw32(benchmark::State& state) {
  static const Bytes file = rawTga({.width = kSide, .height = kSide, .depth = 32}, pictureBytes());
  decode(state, file);
}
BENCHMARK(BM_DecodeTgaRaw32);

void BM_DecodeTgaRle32(benchmark::State& state) {
  static const Bytes file = rleTga({.width = kSide, .height = kSide, .depth = 32}, pictureBytes());
  decode(state, file);
}
BENCHMARK(BM_DecodeTgaRle32);

// A grid mesh of columns x rows quads, two triangles each, all in one group.
Bytes gridObject(const std::string& name, std::uint16_t columns, std::uint16_t rows) {
  std::vector<Vec3> vertices;
  std::vector<std::pair<float, float>> uv;
  for (std::uint16_t r = 0; r <= rows; ++r) {
    for (std::uint16_t c = 0; c <= columns; ++c) {
      vertices.push_back({static_cast<float>(c), static_cast<float>(r), static_cast<float>((c * r) % 7)});
      uv.emplace_back(c / float(columns), r / float(rows));
    }
  }
  std::vector<Tri> faces;
  std::vector<std::uint16_t> all;
  const auto at = [columns](unsigned c, unsigned r) {
    return static_cast<std::uint16_t>(r * (columns + 1u) + c);
  };
  for (unsigned r = 0; r < rows; ++r) {
    for (unsigned c = 0; c < columns; ++c) {
      faces.push_back({at(c, r), at(c + 1, r), at(c + 1, r + 1)});
      faces.push_back({at(c, r), at(c + 1, r + 1), at(c, r + 1)});
    }
  }
  for (std::size_t i = 0; i < faces.size(); ++i) all.push_back(static_cast<std::uint16_t>(i));
  return meshObject(name, {vertexList(vertices), mapping(uv), faceList(faces, faceGroup("wood", all))});
}

void BM_Parse3ds50kTriangles(benchmark::State& state) {
  // Two meshes of 125 x 100 quads: 50,000 triangles.
  static const Bytes file = modelFile({
      material({materialName("wood"), textureMap("wood.tga", {floatChunk(0xA354, 2)})}),
      gridObject("a", 125, 100),
      gridObject("b", 125, 100),
  });
  ModelData model;
  for (auto _ : state) {
    if (!parse3ds(file.data(), file.size(), model)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(model.meshes.data());
  }
  state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_Parse3ds50kTriangles);

}  // namespace
