/*
 * Checks the text forms of board points and colours in both directions. parseVertex needs the
 * board size, because the same text can be on one board and off another, and it returns nothing
 * for text it does not accept. formatVertex takes no size and writes one fixed form, which has to
 * read back to the same vertex.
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
  std::optional<Vertex> expected;
};

TEST(Vertex, ReadsLettersWithoutIAndRowsFromTheBottom) {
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
    // Row and column add up to 26, from A25 to Z1, so a mix-up of the two would show in every case
    // but the middle one, 13 and 13.
    const Vertex v = Vertex::at(column, kMaxBoardSize + 1 - column);
    EXPECT_EQ(parseVertex(formatVertex(v), kMaxBoardSize), v) << formatVertex(v);
  }
}

TEST(Color, ReadsBothFormsInAnyCase) {
  struct ColorCase {
    const char* text;
    std::optional<Color> expected;
  };
  // Only the single letter or the full word counts. A part such as "bl" or a word with a letter
  // too many gives no colour.
  const ColorCase cases[] = {
      {"b", Color::kBlack}, {"B", Color::kBlack},     {"black", Color::kBlack}, {"BLACK", Color::kBlack},
      {"w", Color::kWhite}, {"White", Color::kWhite}, {"bl", std::nullopt},     {"blackk", std::nullopt},
      {"", std::nullopt},   {"1", std::nullopt},      {"x", std::nullopt},
  };
  for (const ColorCase& c : cases) EXPECT_EQ(parseColor(c.text), c.expected) << c.text;
  // The name is written in full and in lower case, whichever form was read.
  EXPECT_EQ(colorName(Color::kWhite), "white");
  EXPECT_EQ(otherColor(Color::kBlack), Color::kWhite);
}

}  // namespace
}  // namespace korvo::gtp
