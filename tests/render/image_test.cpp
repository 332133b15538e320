/*
 * Feeds TGA files built in memory to Image and compares the RGBA bytes that come out. Many tests
 * encode one picture both raw and run-length and expect the same result from either. Files meant
 * to decode go through decode, and files meant to fail go through decodeResult, which also checks
 * that a failure leaves the image empty. The last test reads from disk by asset path instead.
 */
#include "client/render/image.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/render/test_files.h"

namespace korvo::render {
namespace {

using testing::Bytes;
using testing::TgaHeader;

// The red channels of a decoded picture, row 0 first, rows split by "/".
std::string redRows(const Image& image) {
  std::string out;
  for (std::uint32_t row = 0; row < image.height(); ++row) {
    if (row) out += " /";
    for (std::uint32_t col = 0; col < image.width(); ++col) {
      // Decoded pixels take four bytes with red first, so the index times 4 lands on red.
      out += " " + std::to_string(image.pixels()[(row * image.width() + col) * 4]);
    }
  }
  return out;
}

// 24-bit file pixels whose red channels are `reds`, in file order.
Bytes pixels24(std::initializer_list<int> reds) {
  Bytes b;
  for (int r : reds) {
    // The file stores blue, green, red, so the red value goes in last.
    b.push_back(0);
    b.push_back(0);
    b.push_back(static_cast<std::uint8_t>(r));
  }
  return b;
}

// A failed expectation does not stop the test: the image is still returned and the caller's
// comparisons run on it.
Image decode(const Bytes& file) {
  Image image;
  EXPECT_TRUE(image.decodeTga(file.data(), file.size())) << "decode failed";
  return image;
}

// Hands the result back without judging it, so the caller states whether failure was expected.
LoadResult decodeResult(const Bytes& file) {
  Image image;
  LoadResult r = image.decodeTga(file.data(), file.size());
  if (!r) {
    EXPECT_TRUE(image.empty());
    EXPECT_TRUE(image.pixels().empty());
  }
  return r;
}

struct OrientationCase {
  std::uint16_t xOrigin;
  std::uint16_t yOrigin;
  const char* expected;  // red channels of buffer rows 0 and 1
};

// A 3 x 2 picture whose file rows are "1 1 2" and "2 2 3": the run of 2s
// crosses the end of the first row in the run-length twin.
TEST(TgaDecode, OriginsPlaceRowsAndColumnsForBothTypes) {
  // Only zero or non-zero matters in these origins: a non-zero x mirrors each row, 1 1 2 becoming
  // 2 1 1, and a non-zero y swaps the two rows.
  const OrientationCase cases[] = {
      {0, 0, " 1 1 2 / 2 2 3"},
      {3, 0, " 2 1 1 / 3 2 2"},
      {0, 2, " 2 2 3 / 1 1 2"},
      {3, 2, " 3 2 2 / 2 1 1"},
  };
  const Bytes pixels = pixels24({1, 1, 2, 2, 2, 3});
  for (const auto& c : cases) {
    // The descriptor byte is set to the opposite orientation: it must not matter.
    TgaHeader h{.xOrigin = c.xOrigin, .yOrigin = c.yOrigin, .width = 3, .height = 2, .descriptor = 0x30};
    SCOPED_TRACE(std::to_string(c.xOrigin) + "," + std::to_string(c.yOrigin));
    const Image raw = decode(testing::rawTga(h, pixels));
    const Image rle = decode(testing::rleTga(h, pixels));
    EXPECT_EQ(redRows(raw), c.expected);
    EXPECT_EQ(rle.pixels(), raw.pixels());
    EXPECT_EQ(rle.width(), 3u);
    EXPECT_EQ(rle.height(), 2u);
  }
}

TEST(TgaDecode, RunLengthTwinOfALargerPictureMatches) {
  // 40 x 7 with long runs, short runs and lone pixels: packets of 128 cross
  // several rows, raw packets end in the middle of rows.
  Bytes pixels;
  for (int i = 0; i < 40 * 7; ++i) {
    // The first 150 pixels are one run, longer than a packet's 128, ending 30 pixels into the
    // fourth row. After it, single values alternate with pairs of 200. The casts wrap modulo 256,
    // which is harmless because both encodings get the same bytes.
    const int v = i < 150 ? 9 : (i % 3 == 0 ? i : 200);
    pixels.push_back(static_cast<std::uint8_t>(v));
    pixels.push_back(static_cast<std::uint8_t>(v * 7));
    pixels.push_back(static_cast<std::uint8_t>(v * 13));
    pixels.push_back(static_cast<std::uint8_t>(255 - v));
  }
  for (std::uint16_t y : {0, 1}) {
    TgaHeader h{.yOrigin = y, .width = 40, .height = 7, .depth = 32};
    EXPECT_EQ(decode(testing::rleTga(h, pixels)).pixels(), decode(testing::rawTga(h, pixels)).pixels());
  }
}

struct PixelCase {
  std::uint8_t depth;
  Bytes file;
  Bytes rgba;
};

TEST(TgaDecode, ConvertsEachDepthToRgba) {
  // 16-bit pixels are little-endian with five bits a channel: 00 7C is 0x7C00, red 31, and 31
  // shifted up by 3 gives 248, not 255. The top bit becomes alpha 128 or 0.
  const PixelCase cases[] = {
      {32, {10, 20, 30, 40}, {30, 20, 10, 40}}, {24, {10, 20, 30}, {30, 20, 10, 255}},
      {16, {0xFF, 0xFF}, {248, 248, 248, 128}}, {16, {0x00, 0x7C}, {248, 0, 0, 0}},
      {16, {0xE0, 0x03}, {0, 248, 0, 0}},       {16, {0x1F, 0x80}, {0, 0, 248, 128}},
  };
  for (const auto& c : cases) {
    TgaHeader h{.width = 1, .height = 1, .depth = c.depth};
    EXPECT_EQ(decode(testing::rawTga(h, c.file)).pixels(), c.rgba) << int(c.depth);
    EXPECT_EQ(decode(testing::rleTga(h, c.file)).pixels(), c.rgba) << int(c.depth);
  }
}

TEST(TgaDecode, SurplusOfTheLastPacketIsIgnored) {
  // 0x84 has the run bit set and a count of 4 + 1 = 5. 0x81 is a run of 2 that already fills the
  // picture, so the packet behind it is not needed.
  TgaHeader h{.type = 10, .width = 2, .height = 1};
  // A run of 5 for a picture of 2, then a raw packet of 3 with only 1 pixel.
  for (const Bytes& body : {Bytes{0x84, 1, 2, 3}, Bytes{0x81, 1, 2, 3, 0x02, 4, 5, 6}}) {
    Bytes file = testing::tgaHeader(h);
    file.insert(file.end(), body.begin(), body.end());
    const Image image = decode(file);
    EXPECT_EQ(image.pixels(), (Bytes{3, 2, 1, 255, 3, 2, 1, 255}));
  }
  // 0x04 announces a raw packet of 5 pixels but the file holds 2. That is enough for the picture,
  // so decoding must stop at the picture's size and not demand the whole packet.
  Bytes rawRun = testing::tgaHeader(h);
  for (std::uint8_t b : {0x04, 1, 2, 3, 4, 5, 6}) rawRun.push_back(b);
  EXPECT_EQ(decode(rawRun).pixels(), (Bytes{3, 2, 1, 255, 6, 5, 4, 255}));
}

TEST(TgaDecode, FilesEndingEarlyFail) {
  const TgaHeader h{.width = 2, .height = 2};
  const Bytes pixels = pixels24({1, 2, 3, 4});
  Bytes raw = testing::rawTga(h, pixels);
  // One byte short of the 12 that four 24-bit pixels need.
  raw.pop_back();
  EXPECT_FALSE(decodeResult(raw));

  TgaHeader r = h;
  r.type = 10;
  Bytes base = testing::tgaHeader(r);
  const Bytes cutPixel = testing::cat({base, {0x83, 1, 2}});            // run pixel cut short
  const Bytes noHeader = testing::cat({base, {0x82, 1, 2, 3}});         // 3 of 4, no next packet
  const Bytes cutRaw = testing::cat({base, {0x03, 1, 2, 3, 4, 5, 6}});  // raw packet cut short
  for (const Bytes& file : {cutPixel, noHeader, cutRaw}) {
    EXPECT_FALSE(decodeResult(file));
  }
  const Bytes header = testing::tgaHeader(h);
  // The header is 18 bytes, so 17 must fail before any field is relied on.
  EXPECT_FALSE(decodeResult(Bytes(header.begin(), header.begin() + 17)));
  EXPECT_FALSE(decodeResult({}));
}

TEST(TgaDecode, RefusesUnreadKinds) {
  // Four bytes are enough for the single pixel, so a refusal comes from the header and not from
  // the data ending early.
  const Bytes pixel = {1, 2, 3, 4};
  std::vector<TgaHeader> refused;
  for (std::uint8_t type : {1, 3, 9, 11}) refused.push_back({.type = type, .width = 1, .height = 1});
  refused.push_back({.width = 1, .height = 1, .depth = 8});
  refused.push_back({.colourMapType = 1, .width = 1, .height = 1});
  refused.push_back({.width = 0, .height = 1});
  refused.push_back({.width = 1, .height = 0});
  for (const TgaHeader& h : refused) {
    Bytes file = testing::tgaHeader(h);
    file.insert(file.end(), pixel.begin(), pixel.end());
    EXPECT_FALSE(decodeResult(file)) << int(h.type) << " " << int(h.depth);
  }
}

TEST(TgaDecode, SkipsAnIdFieldOfAnyLength) {
  for (std::uint8_t id : {0, 1, 17, 255}) {
    TgaHeader h{.idLength = id, .width = 2, .height = 1};
    EXPECT_EQ(redRows(decode(testing::rawTga(h, pixels24({7, 8})))), " 7 8") << int(id);
  }
  // An ID field longer than the whole file.
  TgaHeader h{.idLength = 200, .width = 1, .height = 1};
  // The ID field would end at byte 218 of a 28-byte file, so the skip has to be checked against
  // the file size before pixels are read.
  Bytes file = testing::tgaHeader(h);
  file.resize(18 + 10);
  EXPECT_FALSE(decodeResult(file));
}

TEST(TgaDecode, HugeSizeInATinyFileFailsWithoutAllocating) {
  for (std::uint8_t type : {2, 10}) {
    // 65535 x 65535 pixels at 4 bytes is about 17 GB, a size that does not fit in 32 bits. The run
    // packet 0xFF covers just 128 of those pixels.
    TgaHeader h{.type = type, .width = 65535, .height = 65535, .depth = 32};
    EXPECT_FALSE(decodeResult(testing::cat({testing::tgaHeader(h), {0xFF, 1, 2, 3, 4}})));
  }
}

TEST(TgaLoad, ReadsAssetPathsAndEmptiesOnFailure) {
  testing::ScratchDir dir("tga");
  testing::writeFile(dir.path() / "modelos" / "pic.tga",
                     testing::rawTga({.width = 2, .height = 1}, pixels24({5, 6})));
  Image image;
  ASSERT_TRUE(image.readTga("modelos\\pic.tga").ok);
  EXPECT_EQ(redRows(image), " 5 6");

  // The same image still holds the 2 x 1 picture, so this shows that a failed load drops the
  // earlier contents. The reason names the path with forward slashes although the caller passed a
  // backslash.
  const LoadResult missing = image.readTga("modelos\\absent.tga");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.reason.find("modelos/absent.tga"), std::string::npos);
  EXPECT_TRUE(image.empty());
  EXPECT_EQ(image.width(), 0u);
  EXPECT_TRUE(image.pixels().empty());
}

}  // namespace
}  // namespace korvo::render
