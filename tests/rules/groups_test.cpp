/*
 * Checks how stones are gathered into groups and how the liberties of a group are found. Both
 * start at a point with a colour and spread over neighbours through a Geometria, so points beyond
 * the stored size or off the board do not take part. Lists are compared as text, which fixes their
 * order as well as their content. The shorter queries, for the stones alone, the number of
 * liberties or their absence, have to agree with the full results.
 */
#include "server/rules/groups.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/rules/drawing_support.h"

namespace korvo {
namespace {

using teste::geo;
using teste::tab;
using teste::texto;

constexpr const char* kQuatro = R"(
X X + O
X + + O
+ O O O
+ + + +
)";

// Dead marks, territory and dame are crossed like own stones.
constexpr const char* kMarcas = R"(
X x +
o . O
+ + +
)";

struct CasoGrupo {
  const char* nome;
  const char* desenho;
  int p, x, y;
  const char* pedras;
  const char* depois;  // nullptr: the board is unchanged
};

TEST(Grupo, StonesInFloodOrderAndBoardWithoutThem) {
  // Neighbours are tried above, below, left, right, and each branch is followed to its end first.
  // From (3, 3) in the white chain that gives (2, 3), then (4, 3) and on up to (4, 1). Dead marks
  // and dame reached on the way belong to the group and are emptied with it, whichever colour is
  // asked for.
  const CasoGrupo casos[] = {
      {"black corner", kQuatro, kPreto, 1, 1, "[[1,1],[1,2],[2,1]]", "+ + + O\n+ + + O\n+ O O O\n+ + + +\n"},
      {"white chain, depth first", kQuatro, kBranco, 4, 1, "[[4,1],[4,2],[4,3],[3,3],[2,3]]",
       "X X + +\nX + + +\n+ + + +\n+ + + +\n"},
      {"started mid chain", kQuatro, kBranco, 3, 3, "[[3,3],[2,3],[4,3],[4,2],[4,1]]",
       "X X + +\nX + + +\n+ + + +\n+ + + +\n"},
      {"opponent stone", kQuatro, kPreto, 4, 1, "[]", nullptr},
      {"empty point", kQuatro, kPreto, 3, 1, "[]", nullptr},
      {"left of the board", kQuatro, kPreto, 0, 1, "[]", nullptr},
      {"below the board", kQuatro, kBranco, 4, 5, "[]", nullptr},
      {"marks as black", kMarcas, kPreto, 1, 1, "[[1,1],[1,2],[2,2],[2,1]]", "+ + +\n+ + O\n+ + +\n"},
      {"marks as white", kMarcas, kBranco, 3, 2, "[[3,2],[2,2],[2,1],[1,2]]", "X + +\n+ + +\n+ + +\n"},
      {"a mark alone", kMarcas, kBranco, 2, 2, "[[2,2],[2,1],[1,2],[3,2]]", "X + +\n+ + +\n+ + +\n"},
  };
  for (const CasoGrupo& c : casos) {
    const Tabuleiro b = tab(c.desenho);
    const Grupo g = grupo(geo(b), b, c.p, c.x, c.y);
    EXPECT_EQ(texto(g.pedras), c.pedras) << c.nome;
    EXPECT_EQ(desenha(g.depois), c.depois ? c.depois : desenha(b)) << c.nome;
    ListaPontos so_pedras = {{7, 7}};  // stale content must go
    pedras_do_grupo(geo(b), b, c.p, c.x, c.y, so_pedras);
    EXPECT_EQ(texto(so_pedras), c.pedras) << c.nome;
  }
}

TEST(Grupo, StoredSizeCutsTheFlood) {
  const Tabuleiro b = tab("X X X\n+ + X\n+ + X\n");
  // The five black stones are connected, but with size 2 the flood ends before (3, 1) and keeps
  // two.
  EXPECT_EQ(texto(grupo(Geometria(2, 3), b, kPreto, 1, 1).pedras), "[[1,1],[2,1]]");
  // A start beyond the stored size finds no group, even though a stone stands there.
  EXPECT_EQ(texto(grupo(Geometria(2.5, 3), b, kPreto, 3, 1).pedras), "[]");
}

struct CasoLiberdades {
  const char* nome;
  const char* desenho;
  int p, x, y;
  const char* liberdades;
};

TEST(Liberdades, DistinctPointsMostRecentFirst) {
  // The list is the reverse of the order of discovery. For the shared liberty the flood goes down
  // first and finds (1, 3), then (2, 2), and last (3, 1) from the stone at (2, 1); (2, 2) touches
  // two stones but enters once. An empty start is its own only liberty.
  const CasoLiberdades casos[] = {
      {"lone stone in the corner", "X + +\n+ + +\n+ + +\n", kPreto, 1, 1, "[[2,1],[1,2]]"},
      {"shared liberty counted once", "X X +\nX + +\n+ + +\n", kPreto, 1, 1, "[[3,1],[2,2],[1,3]]"},
      {"centre stone", "+ + +\n+ O +\n+ + +\n", kBranco, 2, 2, "[[3,2],[1,2],[2,3],[2,1]]"},
      {"started on an empty point", "X + +\n+ + +\n+ + +\n", kPreto, 2, 2, "[[2,2]]"},
      {"started on an opponent stone", "X + +\n+ + +\n+ + +\n", kBranco, 1, 1, "[]"},
      {"surrounded", "O X +\nX + +\n+ + +\n", kBranco, 1, 1, "[]"},
      {"outside", "X + +\n+ + +\n+ + +\n", kPreto, 4, 1, "[]"},
      {"through a dead mark", "X x +\nO O +\n+ + +\n", kPreto, 1, 1, "[[3,1]]"},
      {"dame stops nothing", "O . X\n+ X +\n+ + +\n", kBranco, 1, 1, "[[1,2]]"},
  };
  for (const CasoLiberdades& c : casos) {
    const Tabuleiro b = tab(c.desenho);
    const ListaPontos l = liberdades(geo(b), b, c.p, c.x, c.y);
    EXPECT_EQ(texto(l), c.liberdades) << c.nome;
    // The count and the yes-or-no answer must match the list for the same start.
    EXPECT_EQ(num_liberdades(geo(b), b, c.p, c.x, c.y), static_cast<int>(l.size())) << c.nome;
    EXPECT_EQ(sem_liberdades(geo(b), b, c.p, c.x, c.y), l.empty()) << c.nome;
  }
}

TEST(Liberdades, PointsBeyondTheStoredSizeAreNotLiberties) {
  const Tabuleiro b = tab("+ X +\nX O +\n+ + +\n");
  // With size 2 the empty points (3, 2) and (2, 3) fall outside, and the other two neighbours are
  // black.
  EXPECT_EQ(texto(liberdades(Geometria(2, 3), b, kBranco, 2, 2)), "[]");
  EXPECT_EQ(texto(liberdades(geo(b), b, kBranco, 2, 2)), "[[3,2],[2,3]]");
}

TEST(Liberdades, BoardSmallerThanTheStoredSize) {
  // A size stored for 9 x 9 used on a 3 x 3 board reads nothing past it.
  const Tabuleiro b = tab("+ + X\n+ + X\n+ + X\n");
  const Geometria g(9, 9);
  // Column 4 is within the stored size but has no cell here. The flood runs down the column and
  // adds liberties on its way back, so (2, 3) is found first and listed last.
  EXPECT_EQ(texto(liberdades(g, b, kPreto, 3, 1)), "[[2,1],[2,2],[2,3]]");
  EXPECT_EQ(texto(grupo(g, b, kPreto, 3, 3).pedras), "[[3,3],[3,2],[3,1]]");
}

}  // namespace
}  // namespace korvo
