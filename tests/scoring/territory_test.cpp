/*
 * Checks how empty regions are awarded, first step by step and then over whole boards. grupo_vazio
 * floods one region and notes in an Encontrou the colours it meets, dominante turns those into a
 * code, actualiza_pontuacao adds the region's size to a count and inunda_tabuleiro writes the code
 * on a board. pontuacao_territorio gives the final board with its counts. Points are column, then
 * row, from 1.
 */
#include "server/scoring/territory.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/rules/drawing_support.h"

namespace korvo {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay
// outside the unnamed namespace below.
void PrintTo(const Contagens& c, std::ostream* os) {
  *os << "{white " << c.territorio_branco << ", black " << c.territorio_preto << ", dame " << c.dame << "}";
}

namespace {

using teste::tab;

TEST(GrupoVazio, ListsTheRegionInFloodOrder) {
  Encontrou e;
  const ListaPontos regiao = grupo_vazio(Geometria(3, 3), Tabuleiro(3), 2, 2, e);
  // The order is that of a depth-first walk: up to (2, 1), left to (1, 1), down column 1, along
  // row 3 and up column 3. So (3, 1), though a neighbour of (2, 1), comes last. A breadth-first
  // flood would fail here.
  const ListaPontos esperado = {{2, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}};
  EXPECT_EQ(regiao, esperado);
}

TEST(GrupoVazio, FindsTheBorderColours) {
  // In the third drawing two black stones shut the corner in, so the flood lists 1 point. The last
  // case starts on a stone: it lists nothing, yet that stone's colour is noted.
  struct Caso {
    const char* desenho;
    int x, y;
    size_t tamanho;
    bool branco, preto;
  } casos[] = {
      {"+ O +\n+ + +\n+ + X", 1, 1, 7, true, true},
      // The same set is reused: each flood must start from a reset.
      {"+ O +\n+ + +\n+ + +", 1, 1, 8, true, false},
      {"+ X +\nX + +\n+ + +", 1, 1, 1, false, true},
      // Marks and dame stop the flood but are no colour.
      {"+ . +\n+ + +\n+ + o", 1, 1, 7, false, false},
      {"+ + +\n+ x +\n+ + +", 2, 1, 8, false, false},
      {"+ O +\n+ + +\n+ + +", 2, 1, 0, true, false},
  };
  Encontrou e;
  for (const Caso& c : casos) {
    const Tabuleiro b = tab(c.desenho);
    EXPECT_EQ(grupo_vazio(Geometria(3, 3), b, c.x, c.y, e).size(), c.tamanho) << c.desenho;
    // kVazio is in the set after each of these floods, even the one that starts on a stone.
    EXPECT_TRUE(e.tem(kVazio)) << c.desenho;
    EXPECT_EQ(e.tem(kBranco), c.branco) << c.desenho;
    EXPECT_EQ(e.tem(kPreto), c.preto) << c.desenho;
    EXPECT_FALSE(e.tem(kBrancoMorto) || e.tem(kPretoMorto) || e.tem(kNeutro)) << c.desenho;
  }
}

TEST(Dominante, DecidesFromTheColoursFound) {
  // Both colours and neither give the same code, so a region that meets no live stone is as
  // neutral as a contested one.
  struct Caso {
    bool branco, preto;
    uint8_t codigo;
  } casos[] = {{true, true, kNeutro},
               {true, false, kBrancoMorto},
               {false, true, kPretoMorto},
               {false, false, kNeutro}};
  for (const Caso& c : casos) {
    Encontrou e;
    e.reinicia();
    if (c.branco) e.junta(kBranco);
    if (c.preto) e.junta(kPreto);
    EXPECT_EQ(dominante(e), c.codigo) << c.branco << c.preto;
  }
}

TEST(ActualizaPontuacao, AddsTheRegionSizeToOneCount) {
  const ListaPontos regiao = {{1, 1}, {2, 1}};
  const Contagens antes{10, 20, 30};
  // The region has 2 points, so one count grows by 2. kVazio is added to Black's count, just as
  // kPretoMorto is.
  struct Caso {
    uint8_t codigo;
    Contagens depois;
  } casos[] = {{kNeutro, {10, 20, 32}},
               {kBrancoMorto, {12, 20, 30}},
               {kPretoMorto, {10, 22, 30}},
               {kVazio, {10, 22, 30}}};
  for (const Caso& c : casos)
    EXPECT_EQ(actualiza_pontuacao(c.codigo, regiao, antes), c.depois) << int(c.codigo);
}

TEST(InundaTabuleiro, WritesTheRegionIntoACopy) {
  const Tabuleiro b = tab("+ + O\n+ X +\n+ + +");
  // (4, 1) and (0, 2) lie off the 3 x 3 board and are skipped.
  const Tabuleiro r = inunda_tabuleiro(b, {{1, 1}, {2, 3}, {4, 1}, {0, 2}}, kPretoMorto);
  EXPECT_EQ(desenha(r), desenha(tab("x + O\n+ X +\n+ x +")));
  EXPECT_EQ(desenha(b), desenha(tab("+ + O\n+ X +\n+ + +")));
}

TEST(PontuacaoTerritorio, AwardsEveryEmptyRegion) {
  // The counts cover only points awarded by the call: in the fourth case the three dame drawn
  // beforehand are not counted, so dame is 0. In the third, each closed corner touches one colour
  // and the 17 points between touch both.
  struct Caso {
    const char* nome;
    double dimensao;
    const char* antes;
    const char* depois;
    Contagens contagens;
  } casos[] = {
      {"empty board is all dame",
       9,
       R"(+ + + + + + + + +
          + + + + + + + + +
          + + + + + + + + +
          + + + + + + + + +
          + + + + + + + + +
          + + + + + + + + +
          + + + + + + + + +
          + + + + + + + + +
          + + + + + + + + +)",
       R"(. . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .)",
       {0, 0, 81}},
      {"black wall in column 3 owns both sides",
       9,
       R"(+ + X + + + + + +
          + + X + + + + + +
          + + X + + + + + +
          + + X + + + + + +
          + + X + + + + + +
          + + X + + + + + +
          + + X + + + + + +
          + + X + + + + + +
          + + X + + + + + +)",
       R"(x x X x x x x x x
          x x X x x x x x x
          x x X x x x x x x
          x x X x x x x x x
          x x X x x x x x x
          x x X x x x x x x
          x x X x x x x x x
          x x X x x x x x x
          x x X x x x x x x)",
       {0, 72, 0}},
      {"regions of white, of black and of both",
       5,
       R"(+ O + + +
          O O + + +
          + + + + +
          + + + X X
          + + + X +)",
       R"(o O . . .
          O O . . .
          . . . . .
          . . . X X
          . . . X x)",
       {1, 1, 17}},
      {"dame already on the board is kept and stops floods",
       3,
       R"(+ O .
          . . +
          + + X)",
       R"(o O .
          . . x
          x x X)",
       {1, 3, 0}},
      {"points past the stored size are untouched",
       3,
       R"(+ + O + +
          + + O + +
          O O O + +
          + + + + +
          + X + + +)",
       R"(o o O + +
          o o O + +
          O O O + +
          + + + + +
          + X + + +)",
       {4, 0, 0}},
      {"a stored size past the board reads only the board",
       19,
       R"(+ O +
          O O X
          + X +)",
       R"(o O .
          O O X
          . X x)",
       {1, 1, 2}},
  };
  for (const Caso& c : casos) {
    const Tabuleiro b = tab(c.antes);
    // The stored size and the board's real side are passed apart, so that the last two cases can
    // make them differ.
    const Territorio t = pontuacao_territorio(Geometria(c.dimensao, b.lado()), b);
    EXPECT_EQ(desenha(t.final), desenha(tab(c.depois))) << c.nome;
    EXPECT_EQ(t.contagens, c.contagens) << c.nome;
  }
}

}  // namespace
}  // namespace korvo
