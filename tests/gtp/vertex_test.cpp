/*
 * Checks the reading and writing of GTP vertices and colours, and the turning of vertices into
 * board points. Vertices count rows from the bottom and points from the top, so the conversions
 * need the board size, while formatting a vertex doesn't. Single cases pin the known values and
 * the refusals, and the loops then send every point of each size through both conversions and
 * back.
 */
#include "gtp/vertex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvo::gtp {
namespace {

struct VertexCase {
  const char* text;
  int size;
  // Empty when the text must be refused for this board size.
  std::optional<Vertex> expected;
};

TEST(Vertex, ReadsLettersWithoutIAndRowsFromTheBottom) {
  // The letters skip I, so J is the ninth column and fits on 9 while K, the tenth, doesn't. Rows
  // are plain digits without sign or leading zero. Sizes 0 and 26 are refused even for A1, which
  // lies on any real board.
  const VertexCase cases[] = {
      {"A1", 19, Vertex::at(1, 1)},
      {"a1", 19, Vertex::at(1, 1)},
      {"T19", 19, Vertex::at(19, 19)},
      {"t19", 19, Vertex::at(19, 19)},
      {"J9", 9, Vertex::at(9, 9)},
      {"H8", 9, Vertex::at(8, 8)},
      {"Z25", 25, Vertex::at(25, 25)},
      {"B2", 2, Vertex::at(2, 2)},
      {"pass", 9, Vertex::passing()},
      {"PASS", 2, Vertex::passing()},
      {"Pass", 25, Vertex::passing()},
      // Off the board, misspelt, or out of the protocol.
      {"I5", 19, std::nullopt},
      {"i5", 19, std::nullopt},
      {"A10", 9, std::nullopt},
      {"K1", 9, std::nullopt},
      {"C3", 2, std::nullopt},
      {"A0", 9, std::nullopt},
      {"A01", 9, std::nullopt},
      {"A-1", 9, std::nullopt},
      {"A+1", 9, std::nullopt},
      {"A", 9, std::nullopt},
      {"1A", 9, std::nullopt},
      {"", 9, std::nullopt},
      {"A1x", 9, std::nullopt},
      {"A100", 25, std::nullopt},
      {"passs", 9, std::nullopt},
      {"A1", 0, std::nullopt},
      {"A1", 26, std::nullopt},
  };
  for (const VertexCase& c : cases) {
    EXPECT_EQ(parseVertex(c.text, c.size), c.expected) << c.text << " on " << c.size;
  }
}

TEST(Vertex, WritesUpperCaseAndEveryColumnReadsBack) {
  EXPECT_EQ(formatVertex(Vertex::at(8, 3)), "H3");
  EXPECT_EQ(formatVertex(Vertex::at(9, 3)), "J3");
  EXPECT_EQ(formatVertex(Vertex::passing()), "pass");
  for (int column = 1; column <= kMaxBoardSize; ++column) {
    // Column and row run against each other, (1, 25), (2, 24) and so on, so swapping them would
    // show everywhere but at (13, 13).
    const Vertex v = Vertex::at(column, kMaxBoardSize + 1 - column);
    EXPECT_EQ(parseVertex(formatVertex(v), kMaxBoardSize), v) << formatVertex(v);
  }
}

// Korvo's rows count from the top: A1 is the lower left point (1, size),
// and every point of every board the protocol names reads back.
TEST(Vertex, TurnsRowsIntoPointsBothWaysOnEverySize) {
  for (int size = 2; size <= kMaxBoardSize; ++size) {
    EXPECT_EQ(pointAt(*parseVertex("A1", size), size), (go::Point{1, size})) << size;
    // The top right point has the last letter in use and the highest row, such as T19 on 19.
    EXPECT_EQ(formatVertex(vertexAt(go::Point{size, 1}, size)),
              std::string(1, go::kColumnLetters[static_cast<size_t>(size - 1)]) + std::to_string(size))
        << size;
    for (int y = 1; y <= size; ++y) {
      for (int x = 1; x <= size; ++x) {
        const go::Point p{x, y};
        const std::optional<Vertex> read = parseVertex(formatVertex(vertexAt(p, size)), size);
        // Asserted, since the next line dereferences it.
        ASSERT_TRUE(read) << x << "," << y << " on " << size;
        EXPECT_EQ(pointAt(*read, size), p) << x << "," << y << " on " << size;
      }
    }
  }
  EXPECT_EQ(formatVertex(vertexAt(go::Point{3, 3}, 9)), "C7");
  // Row 4 from the bottom of 19 is row 19 + 1 - 4 = 16 from the top.
  EXPECT_EQ(pointAt(Vertex::at(4, 4), 19), (go::Point{4, 16}));
}

TEST(Color, ReadsBothFormsInAnyCase) {
  using go::Colour;
  struct ColorCase {
    const char* text;
    std::optional<Colour> expected;
  };
  // One letter or the whole word is taken; a beginning such as "bl" is not.
  const ColorCase cases[] = {
      {"b", Colour::Black}, {"B", Colour::Black},     {"black", Colour::Black}, {"BLACK", Colour::Black},
      {"w", Colour::White}, {"White", Colour::White}, {"bl", std::nullopt},     {"blackk", std::nullopt},
      {"", std::nullopt},   {"1", std::nullopt},      {"x", std::nullopt},
  };
  for (const ColorCase& c : cases) EXPECT_EQ(parseColor(c.text), c.expected) << c.text;
  // Writing uses the long form in lower case, whichever form was read.
  EXPECT_EQ(colorName(Colour::White), "white");
  EXPECT_EQ(colorName(Colour::Black), "black");
}

}  // namespace
}  // namespace korvo::gtp
