/*
 * Checks the board, its text drawings, the reading and writing of single points, and the geometry
 * that joins a stored size to a board's side. Most cases draw a board as text, apply one operation
 * and compare cells or the text drawn back. Coordinates count from 1, and a point outside yields
 * an empty optional or an unchanged copy instead of an error. The scan tests walk the same
 * geometry in two ways, by stepping from point to point and by callback, and expect one visiting
 * order from both.
 */
#include "server/rules/board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/rules/drawing_support.h"

namespace korvo {
namespace {

using teste::tab;

// A text row is one y, counted from the top, and a symbol in it is one x: the o stands at (1, 2)
// and the dot at (3, 2). The line break that opens the raw string is not a row, since the side
// read is 3.
constexpr const char* kTres = R"(
X O +
o x .
+ + O
)";

TEST(Desenho, RoundTripsEveryCode) {
  Tabuleiro b = tab(kTres);
  ASSERT_EQ(b.lado(), 3);
  EXPECT_EQ(desenha(b), "X O +\no x .\n+ + O\n");
  EXPECT_EQ(b.at(1, 2), kBrancoMorto);
  EXPECT_EQ(b.at(3, 2), kNeutro);
}

TEST(Desenho, RefusesBrokenDrawings) {
  // In turn: a row that is too short, two rows of three, an unknown symbol, and a digit where a
  // symbol belongs.
  for (const char* d : {"X O\n+", "X O +\n+ + +", "X ?\n+ +", "X 1\n+ +"})
    EXPECT_FALSE(le_desenho(d).has_value()) << d;
}

TEST(Desenho, UnknownCodeIsDrawnNotFatal) {
  // Writing does not check the code, so 9 gets into the cell and is drawn as a question mark. That
  // text cannot be read back, because the reader refuses the symbol.
  Tabuleiro b = coloca(Tabuleiro(2), 2, 1, 9);
  EXPECT_EQ(desenha(b), "+ ?\n+ +\n");
}

TEST(Linha, CountsFromOne) {
  const std::vector<int> s = {10, 20, 30};
  struct Caso {
    long long i;
    std::optional<int> esperado;
  };
  // Zero and negative indices give nothing; they do not count from the end.
  for (Caso c : {Caso{1, 10}, Caso{3, 30}, Caso{0, {}}, Caso{4, {}}, Caso{-1, {}}})
    EXPECT_EQ(linha(s, c.i), c.esperado) << c.i;
  EXPECT_FALSE(linha(std::vector<int>{}, 1).has_value());
}

TEST(Interseccao, ReadsInsideAndNothingOutside) {
  Tabuleiro b = tab(kTres);
  struct Caso {
    int x, y;
    std::optional<uint8_t> esperado;
  };
  const Caso casos[] = {
      {1, 1, kPreto}, {2, 1, kBranco}, {3, 3, kBranco}, {1, 2, kBrancoMorto},
      {0, 1, {}},     {1, 0, {}},      {4, 1, {}},      {1, 4, {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(interseccao(b, c.x, c.y), c.esperado) << c.x << "," << c.y;
}

TEST(Coloca, WritesACopyAndIgnoresOutsidePoints) {
  const Tabuleiro b = tab(kTres);
  const std::string antes = desenha(b);
  EXPECT_EQ(desenha(coloca(b, 3, 1, kPreto)), "X O X\no x .\n+ + O\n");
  // Each of these points misses the board by a column, a row or both, and the result has to equal
  // the input board.
  for (auto [x, y] : {std::pair{0, 2}, {4, 2}, {2, 0}, {2, 4}, {-1, -1}})
    EXPECT_EQ(coloca(b, x, y, kPreto), b);
  EXPECT_EQ(desenha(b), antes);
}

TEST(Retira, EmptiesWhateverTheCellHeld) {
  const Tabuleiro b = tab(kTres);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(retira(b, x, y).at(x, y), kVazio) << x << "," << y;
  EXPECT_EQ(retira(b, 9, 9), b);
}

TEST(PosicaoLivre, EmptyOccupiedAndOutside) {
  Tabuleiro b = tab(kTres);
  // The optional holds three answers: true for empty, false for occupied, and no value for a point
  // off the board.
  EXPECT_EQ(posicao_livre(b, 3, 1), true);
  EXPECT_EQ(posicao_livre(b, 1, 1), false);
  EXPECT_EQ(posicao_livre(b, 3, 2), false);  // dame is not empty
  EXPECT_FALSE(posicao_livre(b, 4, 1).has_value());
  EXPECT_FALSE(posicao_livre(b, 0, 0).has_value());
}

TEST(TrocaPeca, OnlyTheTwoColours) {
  EXPECT_EQ(troca_peca(1), 2);
  EXPECT_EQ(troca_peca(2), 1);
  // 257 and 4294967297 would both turn into 1 if cut to 8 or 32 bits, so the colour has to be
  // checked at full width.
  for (long long p : {0LL, 3LL, -1LL, 257LL, 4294967297LL}) EXPECT_FALSE(troca_peca(p).has_value()) << p;
}

TEST(Peca, SymbolTable) {
  // Codes 0 to 5 in order, the last one drawn as a space; the neighbours of that range, -1 and 6,
  // have no symbol.
  EXPECT_EQ(std::string({*peca(0), *peca(1), *peca(2), *peca(3), *peca(4), *peca(5)}), "+OXox ");
  EXPECT_FALSE(peca(6).has_value());
  EXPECT_FALSE(peca(-1).has_value());
}

// The points a scan visits, walked with proxima_posicao from (1, 1) until
// the first point outside; bounded by the board's size.
std::string varre(const Geometria& g, int lado) {
  std::string s;
  Ponto p{1, 1};
  // The limit lets one point more than the board has cells go through, so a scan that fails to
  // stop shows up as a wrong string and not as an endless loop.
  for (int passos = 0; g.posicao_dentro(p.x, p.y) && passos <= lado * lado; ++passos) {
    s += std::to_string(p.x) + std::to_string(p.y) + " ";
    p = g.proxima_posicao(p);
  }
  return s;
}

std::string varre_com_para_cada(const Geometria& g) {
  std::string s;
  g.para_cada_ponto([&](int x, int y) { s += std::to_string(x) + std::to_string(y) + " "; });
  return s;
}

TEST(Varrimento, StoredSizeAgainstTheBoard) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::string tudo = "11 21 31 12 22 32 13 23 33 ";
  struct Caso {
    double dimensao;
    std::string esperado;
  };
  // A whole size wraps at the smaller of size and side: 2 on a side of 3 gives 11 21 12 22. A
  // fractional size does not wrap: with 2.5 the scan reaches (2, 1) and the next point is already
  // outside. Zero, negative and NaN sizes contain no point at all.
  const Caso casos[] = {
      {3, tudo},          {3.0, tudo},
      {1e9, tudo},  // a huge size behaves like the board
      {inf, tudo},        {2, "11 21 12 22 "},
      {3.5, "11 21 31 "},  // a fractional size ends the scan after row 1
      {2.5, "11 21 "},    {1e9 + 0.5, "11 21 31 "},
      {0.5, ""},          {0, ""},
      {-4, ""},           {std::nan(""), ""},
  };
  for (const Caso& c : casos) {
    Geometria g(c.dimensao, 3);
    EXPECT_EQ(varre(g, 3), c.esperado) << c.dimensao;
    EXPECT_EQ(varre_com_para_cada(g), c.esperado) << c.dimensao;
  }
}

TEST(Varrimento, NextPointOnANineBoard) {
  Geometria g(9, 9);
  struct Caso {
    Ponto de, para;
  };
  // After the last point comes (1, 10), which is outside; that is what ends a stepping loop such
  // as varre.
  for (Caso c : {Caso{{3, 2}, {4, 2}}, Caso{{9, 4}, {1, 5}}, Caso{{9, 9}, {1, 10}}, Caso{{1, 1}, {2, 1}}})
    EXPECT_EQ(g.proxima_posicao(c.de), c.para) << c.de.x << "," << c.de.y;
  EXPECT_TRUE(g.posicao_fora(1, 10));
}

TEST(Geometria, BoundsAreTheSmallerOfSizeAndBoard) {
  struct Caso {
    double dimensao;
    int x, y;
    bool dentro;
  };
  // Being inside is a matter of bounds alone. With size 9.5 the point (9, 9) is inside, although a
  // scan under a fractional size stops after its first row.
  const Caso casos[] = {
      {9, 9, 9, true},   {9, 10, 1, false},   {9, 0, 5, false},
      {9, 5, 0, false},  {19, 12, 12, false},  // no such cell on a 9 x 9 board
      {9.5, 9, 5, true}, {9.5, 9, 9, true},   {5, 6, 1, false},
      {5, 5, 5, true},   {1e12, 9, 9, true},  {1e12, 10, 9, false},
  };
  for (const Caso& c : casos) {
    Geometria g(c.dimensao, 9);
    EXPECT_EQ(g.posicao_dentro(c.x, c.y), c.dentro) << c.dimensao << " " << c.x << "," << c.y;
    EXPECT_EQ(g.posicao_fora(c.x, c.y), !c.dentro);
  }
}

TEST(Geometria, ReadableOnlyOnTheBoardPassed) {
  Geometria g(9, 9);
  Tabuleiro pequeno(5);
  // The limit comes from the board passed in, not from the side given to the constructor: size 9
  // on a board of 5 gives 5, size 3 on a board of 9 gives 3.
  EXPECT_TRUE(g.legivel(pequeno, 5, 5));
  EXPECT_FALSE(g.legivel(pequeno, 6, 1));
  EXPECT_EQ(g.limite_em(pequeno), 5);
  EXPECT_EQ(Geometria(3, 9).limite_em(Tabuleiro(9)), 3);
}

}  // namespace
}  // namespace korvo
