#include "server/mcts/fast_board.h"

#include <gtest/gtest.h>

#include <random>

#include "server/rules/moves.h"
#include "tests/rules/drawing_support.h"

namespace korvo::mcts {
namespace {

using teste::tab;

// The fast board drawn with the rules layer's codes, to compare boards.
Tabuleiro como_tabuleiro(const TabuleiroRapido& r) {
  Tabuleiro t(r.lado());
  for (int y = 1; y <= r.lado(); ++y)
    for (int x = 1; x <= r.lado(); ++x) t.set(x, y, r.cor(r.indice(x, y)));
  return t;
}

// Random games judged by both boards: every point's legality agrees with
// jogada_valida, and after every move the positions are the same. Captures
// and ko come up often on the small boards, where games fill the board.
TEST(TabuleiroRapido, AgreesWithTheRulesLayerOverRandomGames) {
  std::mt19937 rng(25);
  int lances = 0, kos = 0, capturas = 0;
  for (int lado = 2; lado <= kLadoMaximo; ++lado) {
    Geometria g(lado, lado);
    for (int jogo = 0; jogo < (lado <= 9 ? 6 : 2); ++jogo) {
      Tabuleiro prev(lado), cur(lado);
      TabuleiroRapido r(lado);
      int vez = kPreto;
      const int limite = 3 * lado * lado;
      for (int passo = 0; passo < limite; ++passo) {
        bool todos = lado <= 9 || passo % 8 == 0;
        std::vector<Ponto> legais;
        for (int y = 1; y <= lado; ++y)
          for (int x = 1; x <= lado; ++x) {
            if (!todos && cur.at(x, y) != kVazio) continue;
            bool regra = pedra_legal(g, prev, cur, vez, x, y);
            ASSERT_EQ(r.legal(r.indice(x, y), vez), regra)
                << "size " << lado << " point " << x << "," << y << " colour " << vez << "\n"
                << desenha(prev) << "\n"
                << desenha(cur);
            if (regra) legais.push_back({x, y});
          }
        if (r.ko() != kPasse) ++kos;
        if (legais.empty() || rng() % 20 == 0) {
          r.passa();
          prev = cur;
        } else {
          Ponto p = legais[rng() % legais.size()];
          auto j = jogada_valida(g, prev, cur, vez, p.x, p.y, kJogar);
          ASSERT_TRUE(j);
          int n = r.joga(r.indice(p.x, p.y), vez);
          ASSERT_EQ(n, static_cast<int>(j->capturadas.size()));
          capturas += n;
          prev = cur;
          cur = j->novo;
          ASSERT_EQ(como_tabuleiro(r), cur) << "size " << lado;
          ++lances;
        }
        vez = adversario(vez);
      }
    }
  }
  // The games must have reached the cases that matter.
  EXPECT_GT(lances, 20000);
  EXPECT_GT(kos, 100);
  EXPECT_GT(capturas, 5000);
}

// Black takes a ko; white's retake at once is refused, and allowed after a
// pass, since the position before the opponent's last move is then the
// current one.
TEST(TabuleiroRapido, KoRetakeIsRefusedAtOnceAndAllowedAfterAPass) {
  Tabuleiro inicio =
      tab("+ X O +\n"
          "X O + O\n"
          "+ X O +\n"
          "+ + + +\n");
  TabuleiroRapido r;
  ASSERT_TRUE(r.carrega(inicio));
  Geometria g(4, 4);
  auto j = jogada_valida(g, inicio, inicio, kPreto, 3, 2, kJogar);
  ASSERT_TRUE(j);
  EXPECT_EQ(r.joga(r.indice(3, 2), kPreto), 1);
  EXPECT_FALSE(pedra_legal(g, inicio, j->novo, kBranco, 2, 2));
  EXPECT_FALSE(r.legal(r.indice(2, 2), kBranco));
  r.passa();  // white passes, black passes
  r.passa();
  EXPECT_TRUE(pedra_legal(g, j->novo, j->novo, kBranco, 2, 2));
  EXPECT_TRUE(r.legal(r.indice(2, 2), kBranco));
}

TEST(TabuleiroRapido, TellsTrueEyesAndCountsArea) {
  Tabuleiro t =
      tab("+ X + X O\n"
          "X X X X O\n"
          "O O X O +\n"
          "+ O O O O\n"
          "O + O + O\n");
  TabuleiroRapido r;
  ASSERT_TRUE(r.carrega(t));
  EXPECT_TRUE(r.olho(r.indice(1, 1), kPreto));
  EXPECT_TRUE(r.olho(r.indice(3, 1), kPreto));
  EXPECT_FALSE(r.olho(r.indice(1, 1), kBranco));
  EXPECT_TRUE(r.olho(r.indice(2, 5), kBranco));
  EXPECT_FALSE(r.olho(r.indice(5, 3), kBranco));  // the black stone at 4,2 sits on its diagonal at the edge
  int8_t dono[kPontosMaximo] = {};
  // Black: 7 stones and 2 eyes; white: 12 stones and 4 points.
  EXPECT_EQ(r.area(dono), 9 - 16);
  EXPECT_EQ(dono[r.indice(1, 1)], 1);
  EXPECT_EQ(dono[r.indice(4, 5)], -1);
}

}  // namespace
}  // namespace korvo::mcts
