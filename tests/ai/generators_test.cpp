/*
 * Checks how candidate points are listed and scored. The scans visit the board row by row and put
 * each new point in front, so expected lists read backwards; the scored ones return a best value
 * with the points that reach it. The greedy score is the number of stones captured and the
 * cohesive one the liberties of the new stone's group after captures. Two boards go in, the
 * previous and the current, and giving the same board twice leaves no earlier position to repeat.
 */
#include "server/ai/generators.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "server/rules/moves.h"
#include "tests/ai/fixtures.h"

namespace korvo {
namespace {

// Every point from (lo, lo) to (hi, hi), last in scan order first.
ListaPontos quadrado_invertido(int lo, int hi) {
  ListaPontos l;
  for (int y = hi; y >= lo; --y)
    for (int x = hi; x >= lo; --x) l.push_back({x, y});
  return l;
}

bool contem(const ListaPontos& l, Ponto p) { return std::find(l.begin(), l.end(), p) != l.end(); }

TEST(JogadasValidas, EmptyBoardGivesEveryPointInReverseScanOrder) {
  Tabuleiro t = desenho(kVazio9);
  Geometria g = geometria_de(t);
  ListaPontos todos = quadrado_invertido(1, 9);
  for (int cor : {kBranco, kPreto}) {
    ListaPontos v = jogadas_validas(g, t, t, cor);
    ASSERT_EQ(v.size(), 81u);
    EXPECT_EQ(v.front(), (Ponto{9, 9}));
    EXPECT_EQ(v.back(), (Ponto{1, 1}));
    EXPECT_EQ(v, todos);
    // Nothing can be captured, so each point scores 0 and the greedy best list is the whole legal
    // list.
    EXPECT_EQ(jogadas_validas_gulosas(g, t, t, cor), (MelhorLista{0, todos}));
  }
}

TEST(JogadasValidas, FullBoardGivesNothing) {
  Tabuleiro t = desenho(kCheio3);
  Geometria g = geometria_de(t);
  for (int cor : {kBranco, kPreto}) {
    EXPECT_TRUE(jogadas_validas(g, t, t, cor).empty());
    EXPECT_EQ(jogadas_validas_gulosas(g, t, t, cor), MelhorLista{});
    EXPECT_EQ(jogadas_validas_coesas(g, t, t, cor), MelhorLista{});
    EXPECT_EQ(jogadas_validas_coesas2(g, t, t, cor), MelhorLista{});
  }
}

TEST(JogadasValidas, LeavesOutSuicideAndRepetition) {
  Tabuleiro antes = desenho(kKoAntes4);
  Tabuleiro depois = desenho(kKoDepois4);
  Geometria g = geometria_de(depois);
  ListaPontos brancas = jogadas_validas(g, antes, depois, kBranco);
  EXPECT_FALSE(contem(brancas, {2, 2})) << "retaking the ko";
  EXPECT_FALSE(contem(brancas, {1, 1})) << "suicide in the corner";
  EXPECT_TRUE(contem(brancas, {4, 4}));
  // With the current board also given as the previous one, retaking no longer recreates it.
  EXPECT_TRUE(contem(jogadas_validas(g, depois, depois, kBranco), {2, 2})) << "legal without the repetition";
}

TEST(JogadasValidasGulosas, OnlyCapturingPointWins) {
  Tabuleiro t = desenho(kCaptura5);
  Geometria g = geometria_de(t);
  EXPECT_EQ(jogadas_validas_gulosas(g, t, t, kPreto), (MelhorLista{2, {{4, 3}}}));
}

TEST(JogadasValidasCoesas, EmptyBoardPrefersThePointsWithFourLiberties) {
  Tabuleiro t = desenho(kVazio9);
  Geometria g = geometria_de(t);
  // Corners have two liberties and edges three, which leaves the 49 inner points.
  EXPECT_EQ(jogadas_validas_coesas(g, t, t, kPreto), (MelhorLista{4, quadrado_invertido(2, 8)}));
}

TEST(JogadasValidasCoesas, CountsLibertiesAfterTheCapture) {
  // Capturing at (4, 2) frees (2, 3) and (3, 3) for the new stone's group.
  Tabuleiro t = desenho(R"(
X X X X
X O O +
X X X X
X X X X
)");
  Geometria g = geometria_de(t);
  // The only empty point is (4, 2), and the white pair stands at (2, 2) and (3, 2). Counted before
  // their removal the black group would have no liberty, so the 2 proves the order.
  EXPECT_EQ(jogadas_validas_coesas(g, t, t, kPreto), (MelhorLista{2, {{4, 2}}}));
}

TEST(JogadasValidasCoesas2, SkipsPointsTheOpponentCannotPlay) {
  Tabuleiro t = desenho(kOlhoCruz9);
  Geometria g = geometria_de(t);
  ASSERT_TRUE(pedra_legal(g, t, t, kPreto, kOlho.x, kOlho.y));
  // Both preconditions matter: black may fill the eye and the plain scan prefers it, so its
  // absence below comes from the opponent test alone.
  ASSERT_EQ(jogadas_validas_coesas(g, t, t, kPreto), (MelhorLista{18, {kOlho}}));

  MelhorLista m = jogadas_validas_coesas2(g, t, t, kPreto);
  EXPECT_FALSE(contem(m.pontos, kOlho));
  EXPECT_FALSE(m.pontos.empty());
  EXPECT_LT(m.melhor, 18);
  for (const Ponto& p : m.pontos) EXPECT_TRUE(pedra_legal(g, t, t, kBranco, p.x, p.y));
}

TEST(JogadasValidasCoesas2, SkipsThePointWhereTheOpponentWouldRetakeKo) {
  Tabuleiro antes = desenho(kKoAntes4);
  Tabuleiro depois = desenho(kKoDepois4);
  Geometria g = geometria_de(depois);
  // Black filling the ko at (2, 2) is legal, white retaking it is not.
  ASSERT_TRUE(pedra_legal(g, antes, depois, kPreto, 2, 2));
  EXPECT_FALSE(contem(jogadas_validas_coesas2(g, antes, depois, kPreto).pontos, {2, 2}));
  // The variant that takes a candidate list does not ask whether the opponent could play there, so
  // it keeps the point.
  MelhorLista so_ko = lista_validas_coesas(g, antes, depois, kPreto, {{2, 2}});
  EXPECT_EQ(so_ko.pontos, (ListaPontos{{2, 2}}));
}

TEST(JogadasGulosasOuCoesas, AgreesWithTheTwoScans) {
  for (std::string_view d : {kVazio9, kCheio3, kCaptura5, kOlhoCruz9, kAtari9, kBolsos4}) {
    Tabuleiro t = desenho(d);
    Geometria g = geometria_de(t);
    for (int cor : {kBranco, kPreto}) {
      GulosasOuCoesas r = jogadas_gulosas_ou_coesas(g, t, t, cor);
      MelhorLista gulosas = jogadas_validas_gulosas(g, t, t, cor);
      EXPECT_EQ(r.gulosas, gulosas) << d;
      // The cohesive list is filled in only when no point captures, so it has to be tested before
      // use.
      EXPECT_EQ(r.coesas.has_value(), gulosas.melhor == 0) << d;
      if (r.coesas) {
        EXPECT_EQ(*r.coesas, jogadas_validas_coesas(g, t, t, cor)) << d;
      }
    }
  }
}

TEST(ListaValidasCoesas, FollowsTheCandidatesAndKeepsDuplicates) {
  Tabuleiro t = desenho(kVazio9);
  Geometria g = geometria_de(t);
  ListaPontos candidatos = {{5, 5}, {1, 1}, {10, 3}, {5, 5}, {4, 4}, {9, 5}};
  // (10, 3) is off the board, and (1, 1) and (9, 5) have two and three liberties against four.
  // Each equal point goes in front, so (4, 4), met last, comes first.
  EXPECT_EQ(lista_validas_coesas(g, t, t, kBranco, candidatos), (MelhorLista{4, {{4, 4}, {5, 5}, {5, 5}}}));
  EXPECT_EQ(lista_validas_coesas(g, t, t, kBranco, {}), MelhorLista{});
  EXPECT_EQ(lista_validas_coesas(g, t, t, kBranco, {{1, 1}, {9, 9}}), (MelhorLista{2, {{9, 9}, {1, 1}}}));
}

TEST(Actualiza, LowerKeepsEqualGoesInFrontHigherStartsAgain) {
  struct Caso {
    Ponto p;
    int s;
    MelhorLista antes;
    MelhorLista depois;
  };
  // The first case shows that a score of 0 is accepted on an empty start; were it refused, boards
  // without captures would give no greedy list.
  const Caso casos[] = {
      {{3, 3}, 0, {}, {0, {{3, 3}}}},
      {{3, 3}, 1, {2, {{1, 1}}}, {2, {{1, 1}}}},
      {{3, 3}, 2, {2, {{1, 1}, {2, 1}}}, {2, {{3, 3}, {1, 1}, {2, 1}}}},
      {{3, 3}, 5, {2, {{1, 1}, {2, 1}}}, {5, {{3, 3}}}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(jogadas_gulosas_actualiza(c.p, c.s, c.antes), c.depois) << "score " << c.s;
    EXPECT_EQ(jogadas_coesas_actualiza(c.p, c.s, c.antes), c.depois) << "score " << c.s;
  }
}

TEST(PrimeiraJogadaValida, FirstLegalPointOfTheList) {
  Tabuleiro t = desenho(kCaptura5);
  Geometria g = geometria_de(t);
  struct Caso {
    ListaPontos lista;
    std::optional<Ponto> esperado;
  };
  // Order in the list decides, not worth: (5, 5) is taken ahead of the capture at (4, 3) when it
  // comes first.
  const Caso casos[] = {
      {{}, std::nullopt},
      {{{2, 2}, {0, 1}, {6, 6}}, std::nullopt},  // occupied, outside, outside
      {{{2, 3}, {5, 5}, {4, 3}}, Ponto{5, 5}},
      {{{4, 3}, {5, 5}}, Ponto{4, 3}},
  };
  for (const Caso& c : casos) EXPECT_EQ(primeira_jogada_valida(g, t, t, kPreto, c.lista), c.esperado);
}

}  // namespace
}  // namespace korvo
