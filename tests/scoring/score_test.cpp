/*
 * Checks the final score: pontuacao clears the stones marked dead, awards the empty regions and
 * adds each side's captures to its territory, with komi going to White alone. The captures come
 * from an Armazem, which the helper armazem fills, while board and komi are passed in. Totals are
 * compared as text because an integer total and a real one of equal value must stay apart.
 */
#include "server/scoring/score.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "tests/rules/drawing_support.h"

namespace korvo {
namespace {

using teste::tab;

// Takes digits so that a test can write counts beyond 64 bits.
Numero inteiro(std::string_view digitos) { return Numero::de_digitos(digitos).value(); }

// Integers as their digits, reals always with a point, so that a total that
// lost its kind fails the comparison.
std::string texto(const Numero& n) {
  if (n.e_inteiro()) return n.digitos();
  char buf[64];
  // 17 significant digits are enough to tell any two doubles apart.
  std::snprintf(buf, sizeof buf, "%.17g", n.como_double());
  std::string s = buf;
  // A whole real prints without a point, as 9 for 9.0, and gets its suffix here; the n in the set
  // leaves inf and nan as they are.
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

Armazem armazem(double dimensao, const Numero& branco, const Numero& preto) {
  Armazem a;
  a.define_dimensao(Numero::real(dimensao));
  a.define_capturas(kBranco, branco);
  a.define_capturas(kPreto, preto);
  return a;
}

TEST(Pontuacao, NeedsBothCaptureCounts) {
  const Tabuleiro b(9);
  const Geometria g(9, 9);
  Armazem a;
  a.define_dimensao(Numero::inteiro(9));
  EXPECT_FALSE(pontuacao(a, g, b, Numero::inteiro(0)));
  // A count that is not set is not taken as zero: the call succeeds once both are there, even if
  // both are 0.
  a.define_capturas(kBranco, Numero::inteiro(0));
  EXPECT_FALSE(pontuacao(a, g, b, Numero::inteiro(0)));
  a.define_capturas(kPreto, Numero::inteiro(0));
  EXPECT_TRUE(pontuacao(a, g, b, Numero::inteiro(0)));
}

TEST(Pontuacao, EmptyBoardIsAllDameAndWhiteGetsCapturesPlusKomi) {
  // No stone borders the region, so it goes to neither side. White's total is 2 + 0 + 6.5; Black's
  // has no komi and stays the integer 1.
  const Armazem a = armazem(9, Numero::inteiro(2), Numero::inteiro(1));
  auto p = pontuacao(a, Geometria(9, 9), Tabuleiro(9), Numero::real(6.5));
  ASSERT_TRUE(p);
  std::string tudo_dame;
  for (int y = 0; y < 9; ++y) tudo_dame += ". . . . . . . . .\n";
  EXPECT_EQ(desenha(p->final), tudo_dame);
  EXPECT_EQ(p->dame, 81);
  EXPECT_EQ(p->territorio_branco, 0);
  EXPECT_EQ(p->territorio_preto, 0);
  EXPECT_EQ(texto(p->total_branco), "8.5");
  EXPECT_EQ(texto(p->total_preto), "1");
}

TEST(Pontuacao, DeadWhiteChainBecomesBlackTerritoryWithoutCaptures) {
  const Tabuleiro b = tab(R"(
    + + X + +
    + X o X +
    + X o X +
    + + X + +
    + + + + +)");
  const Armazem a = armazem(5, Numero::inteiro(0), Numero::inteiro(4));
  auto p = pontuacao(a, Geometria(5, 5), b, Numero::inteiro(0));
  ASSERT_TRUE(p);
  EXPECT_EQ(desenha(p->final), desenha(tab(R"(
    x x X x x
    x X x X x
    x X x X x
    x x X x x
    x x x x x)")));
  // 25 points less 6 black stones leave 19, the two under the dead chain included. The total is 4
  // + 19 = 23, so the dead stones count as territory and not also as captures.
  EXPECT_EQ(p->territorio_preto, 19);
  EXPECT_EQ(p->dame, 0);
  EXPECT_EQ(texto(p->capturas_preto), "4");
  EXPECT_EQ(texto(p->total_preto), "23");
  EXPECT_EQ(texto(p->total_branco), "0");
}

TEST(Pontuacao, AddsCapturesTerritoryAndKomiExactly) {
  // White owns column 1 (6 points), Black columns 4 to 6 (18 points).
  const Tabuleiro b = tab(R"(
    + O X + + +
    + O X + + +
    + O X + + +
    + O X + + +
    + O X + + +
    + O X + + +)");
  // White's total is captures + 6 + komi, as in 3 + 6 + 6.5 = 15.5. A real komi makes it real even
  // when zero, while Black's total stays an integer. The last case starts Black at 2^64 - 1, so
  // adding 18 would wrap in 64 bits.
  struct Caso {
    const char* nome;
    Numero branco, preto, komi;
    const char* total_branco;
    const char* total_preto;
  } casos[] = {
      {"half-point komi", Numero::inteiro(3), Numero::inteiro(4), Numero::real(6.5), "15.5", "22"},
      {"integer komi keeps an integer", Numero::inteiro(3), Numero::inteiro(4), Numero::inteiro(7), "16",
       "22"},
      {"real zero komi makes a real total", Numero::inteiro(3), Numero::inteiro(4), Numero::real(0), "9.0",
       "22"},
      {"negative komi", Numero::inteiro(0), Numero::inteiro(0), Numero::inteiro(-10), "-4", "18"},
      {"huge counts", inteiro("99999999999999999999999"), inteiro("18446744073709551615"), Numero::inteiro(1),
       "100000000000000000000006", "18446744073709551633"},
  };
  for (const Caso& c : casos) {
    auto p = pontuacao(armazem(6, c.branco, c.preto), Geometria(6, 6), b, c.komi);
    ASSERT_TRUE(p) << c.nome;
    EXPECT_EQ(p->territorio_branco, 6) << c.nome;
    EXPECT_EQ(p->territorio_preto, 18) << c.nome;
    // Captures come back as stored, without territory or komi.
    EXPECT_EQ(p->capturas_branco, c.branco) << c.nome;
    EXPECT_EQ(p->capturas_preto, c.preto) << c.nome;
    EXPECT_EQ(texto(p->total_branco), c.total_branco) << c.nome;
    EXPECT_EQ(texto(p->total_preto), c.total_preto) << c.nome;
  }
}

// A real komi makes the white total a double; captures past its range
// would make it infinite, which is no number to report.
TEST(Pontuacao, FailsWhenARealTotalLeavesTheDoubleRange) {
  // 10^400, while the largest double is about 1.8 x 10^308.
  const Numero enormes = inteiro("1" + std::string(400, '0'));
  EXPECT_FALSE(
      pontuacao(armazem(9, enormes, Numero::inteiro(0)), Geometria(9, 9), Tabuleiro(9), Numero::real(1.5)));
  // The negative side must fail too, where the sum would be minus infinity.
  EXPECT_FALSE(pontuacao(armazem(9, inteiro("-" + std::string(400, '9')), Numero::inteiro(0)),
                         Geometria(9, 9), Tabuleiro(9), Numero::real(0.5)));
  // As integers the same counts are exact.
  auto p =
      pontuacao(armazem(9, enormes, Numero::inteiro(0)), Geometria(9, 9), Tabuleiro(9), Numero::inteiro(6));
  ASSERT_TRUE(p);
  // 10^400 + 6: the empty board adds no territory, and the final digit shows that nothing was
  // rounded.
  EXPECT_EQ(texto(p->total_branco), "1" + std::string(399, '0') + "6");
}

}  // namespace
}  // namespace korvo
