#include "server/mcts/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "server/rules/moves.h"
#include "tests/rules/drawing_support.h"

namespace korvo::mcts {
namespace {

using teste::tab;

// The engine plays both sides for a few moves; every move must be one the
// rules layer accepts, whatever the size.
TEST(Busca, PlaysOnlyLegalMovesOnEverySize) {
  for (int lado = 2; lado <= kLadoMaximo; ++lado) {
    Busca busca(Config{1, static_cast<uint64_t>(lado)});
    Geometria g(lado, lado);
    Tabuleiro prev(lado), cur(lado);
    std::vector<Lance> lances;
    int vez = kPreto;
    const int n = lado <= 9 ? 3 * lado * lado : 12;
    for (int k = 0; k < n; ++k) {
      ASSERT_TRUE(busca.posiciona(Tabuleiro(lado), lances, vez, 7.5)) << "size " << lado;
      Lance l = busca.escolhe(busca.pensa(Orcamento{lado <= 9 ? 60 : 20, 0}));
      ASSERT_EQ(l.cor, vez);
      auto j = jogada_valida(g, prev, cur, vez, l.ponto.x, l.ponto.y, l.passa ? kPassar : kJogar);
      ASSERT_TRUE(j) << "size " << lado << " move " << l.ponto.x << "," << l.ponto.y << "\n" << desenha(cur);
      prev = cur;
      cur = j->novo;
      lances.push_back(l);
      vez = vez == kPreto ? kBranco : kPreto;
      if (lances.size() >= 2 && lances[lances.size() - 1].passa && lances[lances.size() - 2].passa) break;
    }
  }
}

std::vector<Lance> joga_jogo(uint64_t semente, int lances_a_jogar, std::vector<int64_t>* visitas) {
  Busca busca(Config{1, semente});
  std::vector<Lance> lances;
  int vez = kPreto;
  for (int k = 0; k < lances_a_jogar; ++k) {
    busca.posiciona(Tabuleiro(9), lances, vez, 7.5);
    Analise a = busca.pensa(Orcamento{400, 0});
    if (visitas) visitas->push_back(a.candidatos.empty() ? 0 : a.candidatos.front().visitas);
    lances.push_back(busca.escolhe(a));
    vez = vez == kPreto ? kBranco : kPreto;
  }
  return lances;
}

TEST(Busca, AFixedSeedWithOneThreadRepeatsTheGame) {
  std::vector<int64_t> va, vb;
  EXPECT_EQ(joga_jogo(11, 12, &va), joga_jogo(11, 12, &vb));
  EXPECT_EQ(va, vb);
  EXPECT_NE(joga_jogo(11, 12, nullptr), joga_jogo(12, 12, nullptr));
}

TEST(Busca, StopsWithinItsTimeCapAndOnTheStopFlag) {
  Busca busca(Config{2, 1});
  ASSERT_TRUE(busca.posiciona(Tabuleiro(19), {}, kPreto, 7.5));
  auto inicio = std::chrono::steady_clock::now();
  Analise a = busca.pensa(Orcamento{1'000'000'000, 0.3});
  double passados = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  EXPECT_GE(passados, 0.29);
  EXPECT_LT(passados, 0.8);
  EXPECT_GT(a.playouts, 0);

  std::atomic<bool> parar{false};
  int relatos = 0;
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    parar = true;
  });
  inicio = std::chrono::steady_clock::now();
  busca.pensa(
      Orcamento{1'000'000'000, 30}, &parar, [&](const Analise&) { ++relatos; }, 0.05);
  passados = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  t.join();
  EXPECT_LT(passados, 1.5);
  EXPECT_GE(relatos, 2);
}

int64_t visitas_totais(const Analise& a) {
  int64_t n = 0;
  for (const Candidato& c : a.candidatos) n += c.visitas;
  return n;
}

TEST(Busca, KeepsTheTreeWhenTheGameGoesOnAndDropsItOtherwise) {
  Busca busca(Config{1, 5});
  ASSERT_TRUE(busca.posiciona(Tabuleiro(9), {}, kPreto, 7.5));
  Analise a = busca.pensa(Orcamento{3000, 0});
  ASSERT_GE(a.candidatos.front().variante.size(), 2u);
  // The expected line: the best move and the reply the search foresaw.
  std::vector<Lance> linha(a.candidatos.front().variante.begin(), a.candidatos.front().variante.begin() + 2);
  ASSERT_TRUE(busca.posiciona(Tabuleiro(9), linha, kPreto, 7.5));
  Analise depois = busca.pensa(Orcamento{1, 0});
  EXPECT_GT(visitas_totais(depois), 20);
  // Another komi is another game.
  ASSERT_TRUE(busca.posiciona(Tabuleiro(9), linha, kPreto, 0.5));
  EXPECT_LE(visitas_totais(busca.pensa(Orcamento{1, 0})), 1);
}

TEST(Busca, RefusesAnIllegalGameAndKeepsThePreviousOne) {
  Busca busca(Config{1, 1});
  Lance b{kPreto, false, {3, 3}}, w{kBranco, false, {3, 3}};
  EXPECT_FALSE(busca.posiciona(Tabuleiro(9), {b, w}, kPreto, 7.5));
  EXPECT_FALSE(busca.posiciona(Tabuleiro(9), {Lance{kPreto, false, {10, 1}}}, kBranco, 7.5));
  EXPECT_FALSE(busca.posiciona(Tabuleiro(9), {}, 7, 7.5));
  ASSERT_TRUE(busca.posiciona(Tabuleiro(9), {b}, kBranco, 7.5));
  EXPECT_FALSE(busca.posiciona(Tabuleiro(9), {b, w}, kPreto, 7.5));
  // A budget of one playout still names a move.
  Lance l = busca.escolhe(busca.pensa(Orcamento{1, 0}));
  EXPECT_EQ(l.cor, kBranco);
  EXPECT_FALSE(l.passa);
  EXPECT_FALSE(!l.passa && l.ponto == b.ponto);
}

// A finished 9x9 game: black's wall with two eyes below, white's above, a
// lone white stone inside black's area and a lone black one in white's.
constexpr const char* kFimDeJogo =
    "+ + O + + O + + +\n"
    "+ O + O + + + X +\n"
    "O O O O O O O O O\n"
    "X X X X X X X X X\n"
    "+ + + + + + + + +\n"
    "+ + + + O + + + +\n"
    "+ + + + + + + + +\n"
    "X X X X X X X X X\n"
    "+ X + X + X + X +\n";

TEST(JulgaPedras, ALoneStoneInLivingTerritoryIsDeadAndTwoEyedGroupsLive) {
  Tabuleiro t = tab(kFimDeJogo);
  Busca busca(Config{2, 3});
  std::vector<Lance> passes{{kPreto, true, {}}, {kBranco, true, {}}};
  ASSERT_TRUE(busca.posiciona(t, passes, kPreto, 7.5));
  Analise a = busca.pensa(Orcamento{3000, 0});
  Julgamento j = julga_pedras(t, a.posse);
  EXPECT_EQ(teste::texto(j.mortas), "[[8,2],[5,6]]");
  EXPECT_TRUE(j.seki.empty());
  EXPECT_EQ(j.vivas.size(), 35u);
  // Black's area below, white's above.
  EXPECT_GT(a.posse[4 * 9 + 0], 0.8);
  EXPECT_LT(a.posse[0 * 9 + 8], -0.8);
}

TEST(Busca, PassesAfterTheOpponentsPassOnlyWhenThatWins) {
  Tabuleiro t = tab(kFimDeJogo);
  Busca busca(Config{1, 3});
  // Black is ahead on the board; with komi 7.5 white passing back loses.
  ASSERT_TRUE(busca.posiciona(t, {{kPreto, true, {}}}, kBranco, 7.5));
  EXPECT_FALSE(busca.escolhe(busca.pensa(Orcamento{2000, 0})).passa);
  // With a komi of 60 white's pass wins.
  ASSERT_TRUE(busca.posiciona(t, {{kPreto, true, {}}}, kBranco, 60.5));
  EXPECT_TRUE(busca.escolhe(busca.pensa(Orcamento{2000, 0})).passa);
}

// In the clean-up phase the winner takes the dead stones off before it
// passes; in normal play it passes back at once.
TEST(Busca, CleanUpRemovesDeadStonesBeforePassing) {
  Tabuleiro t = tab(kFimDeJogo);
  Busca busca(Config{1, 3});
  ASSERT_TRUE(busca.posiciona(t, {{kBranco, true, {}}}, kPreto, 7.5));
  Analise a = busca.pensa(Orcamento{3000, 0});
  EXPECT_TRUE(busca.escolhe(a).passa);
  EXPECT_FALSE(busca.escolhe(a, true).passa);
}

}  // namespace
}  // namespace korvo::mcts
