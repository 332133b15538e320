/*
 * Follows weak groups from a flood that lists a group's liberties, through the ordered list of
 * entries, to the choice of a liberty to play. An entry holds a liberty count, a stone count and
 * the liberties themselves; groups equal in both counts share one entry, so its points can come
 * from several groups and repeat. The two pickers walk the entries from the front and move on when
 * an entry offers no suitable point.
 */
#include "server/ai/weak_groups.h"

#include <gtest/gtest.h>

#include "server/rules/moves.h"
#include "tests/ai/fixtures.h"

namespace korvo {
namespace {

TEST(LiberdadesENum, EachLibertyOnceMostRecentFirst) {
  Tabuleiro t = desenho(R"(
+ O O +
+ O + +
+ + + +
+ + + +
)");
  Geometria g = geometria_de(t);
  // From (2, 1) the flood goes down to (2, 2) and finds (2, 3), (1, 2),
  // (3, 2); back up it finds (1, 1), then (4, 1) beside (3, 1). (3, 2) also
  // touches (3, 1) but is counted once.
  LiberdadesENum r = liberdades_e_num(g, t, kBranco, {2, 1});
  EXPECT_EQ(r.num, 5);
  EXPECT_EQ(r.pontos, (ListaPontos{{4, 1}, {1, 1}, {3, 2}, {1, 2}, {2, 3}}));
}

TEST(InsereLiberdadesOrdenado, MergesInsertsOrAppends) {
  const ListaPontos p1 = {{1, 1}}, p2 = {{2, 2}}, p3 = {{3, 3}}, p4 = {{4, 4}};
  struct Caso {
    const char* nome;
    ListaGruposFracos w;
    GrupoFraco novo;
    ListaGruposFracos esperado;
  };
  // In the second case (1, 5) and (2, 3) both have more than 2 stones, so the new (1, 2) goes to
  // the end, even behind an entry with more liberties. The list is therefore not fully sorted, and
  // its order depends on the order of insertion.
  const Caso casos[] = {
      {"empty list", {}, {1, 2, p3}, {{1, 2, p3}}},
      {"neither rule: appended", {{1, 5, p1}, {2, 3, p2}}, {1, 2, p3}, {{1, 5, p1}, {2, 3, p2}, {1, 2, p3}}},
      {"same L and S: first such entry grows",
       {{2, 1, p1}, {1, 1, p2}, {2, 1, p4}},
       {2, 1, p3},
       {{2, 1, {{1, 1}, {3, 3}}}, {1, 1, p2}, {2, 1, p4}}},
      {"before the first entry with L' >= L and S' <= S",
       {{1, 3, p1}, {2, 1, p2}, {3, 1, p4}},
       {2, 2, p3},
       {{1, 3, p1}, {2, 2, p3}, {2, 1, p2}, {3, 1, p4}}},
      {"merging keeps repeated points", {{1, 1, p1}}, {1, 1, p1}, {{1, 1, {{1, 1}, {1, 1}}}}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(insere_liberdades_ordenado(c.w, c.novo.liberdades, c.novo.pedras, c.novo.pontos), c.esperado)
        << c.nome;
  }
}

TEST(GruposComLiberdades, FindsEachWeakGroupOnce) {
  struct Caso {
    const char* nome;
    std::string_view tabuleiro;
    ListaGruposFracos esperado;
  };
  const Caso casos[] = {
      {"no white stones", kOlhoCruz9, {}},
      {"two equal groups share one entry and a liberty",
       R"(
+ O + O +
+ + + + +
+ + + + +
+ + + + +
+ + + + +
)",
       {{3, 1, {{3, 1}, {1, 1}, {2, 2}, {5, 1}, {3, 1}, {4, 2}}}}},
      {"met in scan order; four liberties left out",
       R"(
O O + + + + + + +
X X + + X + + + +
+ + + X O + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + O + + + +
+ + + + + + + + +
+ + + + + + + + +
)",
       {{1, 2, {{3, 1}}}, {2, 1, {{6, 3}, {5, 4}}}}},
      {"a later smaller-liberty larger group goes first",
       R"(
+ + + + O + + + +
+ + + + X + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
X X + + + + + + +
O O + + + + + + +
)",
       {{1, 2, {{3, 9}}}, {2, 1, {{6, 1}, {4, 1}}}}},
  };
  for (const Caso& c : casos) {
    Tabuleiro t = desenho(c.tabuleiro);
    // Liberty counts from 1 to 3 are kept, so the lone stone at (5, 7) in the third case, with
    // four, is dropped.
    EXPECT_EQ(grupos_com_liberdades(geometria_de(t), t, kBranco, 1, 3), c.esperado) << c.nome;
  }
}

TEST(PrimeiraLiberdadeValida, FirstEntryWithALegalLiberty) {
  Tabuleiro t = desenho(kBolsos4);
  Geometria g = geometria_de(t);
  // (4, 4) is suicide for black and (3, 1) is occupied.
  const ListaGruposFracos w = {{1, 1, {{4, 4}, {3, 1}}}, {2, 1, {{4, 4}, {2, 1}, {1, 1}}}};
  // The first entry has no legal point and is passed over; in the second, (2, 1) stands before (1,
  // 1), so list order settles it.
  EXPECT_EQ(primeira_liberdade_valida(g, t, t, kPreto, w), (Ponto{2, 1}));
  EXPECT_EQ(primeira_liberdade_valida(g, t, t, kPreto, {w[0]}), std::nullopt);
  EXPECT_EQ(primeira_liberdade_valida(g, t, t, kPreto, {}), std::nullopt);
}

TEST(PrimeiraLiberdadeCoesaValida, PicksAmongTheBestOfTheFirstGoodEntry) {
  Tabuleiro t = desenho(kBolsos4);
  Geometria g = geometria_de(t);
  // (4, 4) drops out as suicide. The other two tie with one liberty each, and the later one goes
  // in front of the best list.
  const ListaGruposFracos w = {{3, 13, {{1, 1}, {2, 1}, {4, 4}}}};
  {
    // Each legal liberty leaves black one liberty: below the minimum 2.
    Aleatorio a;
    EXPECT_EQ(primeira_liberdade_coesa_valida(g, t, t, kPreto, 2, w, a), std::nullopt);
    EXPECT_EQ(a.sorteios(), 0u);
  }
  {
    // Best list (1, [(2, 1), (1, 1)]); the first draw gives index 0.
    Aleatorio a;
    EXPECT_EQ(primeira_liberdade_coesa_valida(g, t, t, kPreto, 1, w, a), (Ponto{2, 1}));
    EXPECT_EQ(a.sorteios(), 1u);
  }
}

TEST(PrimeiraLiberdadeCoesaValida, SkipsEntriesWithoutAGoodPoint) {
  Tabuleiro t = desenho(kAtari9);
  Geometria g = geometria_de(t);
  // The first entry's points are occupied; the second's capture at (5, 6).
  const ListaGruposFracos w = {{1, 1, {{5, 4}, {4, 5}}}, {1, 1, {{5, 6}}}};
  Aleatorio a;
  EXPECT_EQ(primeira_liberdade_coesa_valida(g, t, t, kPreto, 2, w, a), (Ponto{5, 6}));
  // The entry passed over costs no draw; one is used when a point is picked.
  EXPECT_EQ(a.sorteios(), 1u);
}

}  // namespace
}  // namespace korvo
