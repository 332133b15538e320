/*
 * Checks how stones are marked dead or alive and how marked ones leave the board. Boards are drawn
 * as text: O and X are live stones, o and x dead ones, + is empty and . is dame. marca toggles a
 * whole chain from one point, given as column and row from 1, and limpa_mortos_fim_jogo empties
 * the marked points. Both work within the size kept in Geometria, which may differ from the
 * board's side.
 */
#include "server/scoring/marking.h"

#include <gtest/gtest.h>

#include "tests/rules/drawing_support.h"

namespace korvo {
namespace {

using teste::tab;

TEST(VivoMorto, TogglesStonesAndRefusesEveryOtherCode) {
  // The index is the code: 1 and 3 swap, 2 and 4 swap, so a second toggle undoes the first; 0, 5
  // and 6 have no partner.
  const std::optional<uint8_t> esperado[] = {std::nullopt, 3, 4, 1, 2, std::nullopt, std::nullopt};
  for (uint8_t c = 0; c < std::size(esperado); ++c) EXPECT_EQ(vivo_morto(c), esperado[c]) << int(c);
}

TEST(Marca, WhiteChainOfThreeTogglesDeadAndBack) {
  const Tabuleiro b = tab(R"(
    + + + + +
    + O O + +
    + + O X +
    + O + X +
    + + + + +)");
  const Geometria g(5, 5);
  auto morto = marca(g, b, 3, 3);
  ASSERT_TRUE(morto);
  // The lone white stone at (2, 4) is another chain and stays alive.
  EXPECT_EQ(desenha(*morto), desenha(tab(R"(
    + + + + +
    + o o + +
    + + o X +
    + O + X +
    + + + + +)")));
  // Starts from another stone of the chain than the first call did.
  auto vivo = marca(g, *morto, 2, 2);
  ASSERT_TRUE(vivo);
  EXPECT_EQ(desenha(*vivo), desenha(b));
}

TEST(Marca, StoneTouchingMarkedChainTogglesOnlyItsOwnChain) {
  const Tabuleiro b = tab(R"(
    x x + +
    + X X +
    + + O +
    + + + +)");
  const Geometria g(4, 4);
  // The flood follows equal codes, so the marked stone at (2, 1) stays out although it touches (2,
  // 2).
  auto marcado = marca(g, b, 3, 2);
  ASSERT_TRUE(marcado);
  EXPECT_EQ(desenha(*marcado), desenha(tab(R"(
    x x + +
    + x x +
    + + O +
    + + + +)")));
  // The two marked chains now form one region of equal codes.
  auto vivo = marca(g, *marcado, 1, 1);
  ASSERT_TRUE(vivo);
  EXPECT_EQ(desenha(*vivo), desenha(tab(R"(
    X X + +
    + X X +
    + + O +
    + + + +)")));
}

TEST(Marca, DamePointGivesNoResult) {
  EXPECT_FALSE(marca(Geometria(3, 3), tab("+ + +\n+ . +\n+ + +"), 2, 2));
}

TEST(Marca, EmptyOrOutsidePointGivesTheBoardUnchanged) {
  // A stored size of 3 on a 4 x 4 board: column and row 4 are outside.
  const Tabuleiro b = tab(R"(
    + O + O
    O O + O
    + + + +
    O O O O)");
  const Geometria g(3, 4);
  // (3, 1) is empty, but (4, 1) and (1, 4) hold live stones that only the stored size keeps from
  // being toggled.
  const Ponto pontos[] = {{3, 1}, {0, 1}, {1, 0}, {4, 1}, {1, 4}, {5, 5}, {-1, -1}};
  for (Ponto p : pontos) {
    auto r = marca(g, b, p.x, p.y);
    ASSERT_TRUE(r) << p.x << "," << p.y;
    EXPECT_EQ(desenha(*r), desenha(b)) << p.x << "," << p.y;
  }
}

TEST(Marca, FloodStopsAtTheStoredSize) {
  const Tabuleiro b = tab(R"(
    + + + +
    O O O O
    + + + O
    + + + O)");
  auto r = marca(Geometria(3, 4), b, 1, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(desenha(*r), desenha(tab(R"(
    + + + +
    o o o O
    + + + O
    + + + O)")));
}

TEST(LimpaMortosFimJogo, RemovesMarkedStonesWithinTheStoredSize) {
  // With size 2 the marks in row 3 stay; with 19 the flood of points ends at the board's own side.
  struct Caso {
    double dimensao;
    const char* antes;
    const char* depois;
  } casos[] = {
      {3, "O o X\nx X .\n+ o x", "O + X\n+ X .\n+ + +"},
      {2, "O o X\nx X .\n+ o x", "O + X\n+ X .\n+ o x"},
      {3, "O + X\n+ X .\n+ O +", "O + X\n+ X .\n+ O +"},
      {19, "O o X\nx X .\n+ o x", "O + X\n+ X .\n+ + +"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(desenha(limpa_mortos_fim_jogo(Geometria(c.dimensao, 3), tab(c.antes))), desenha(tab(c.depois)))
        << c.antes;
  }
}

}  // namespace
}  // namespace korvo
