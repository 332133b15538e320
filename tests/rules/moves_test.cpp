/*
 * Checks how a stone, a pass or a resignation is judged on a Go board. jogada_valida takes the
 * previous and the current board and gives the new board with the captured points, or nothing when
 * the move is refused; jogada_nao_valida and pedra_legal must give matching yes or no answers.
 * Boards are written as drawings and results compared as text, so the order of captured points
 * counts too. In the ko test each returned board becomes the current board of the next call, and
 * the one before it the previous. The last test plays pseudo-random games and holds every answer
 * against a slower step-by-step version.
 */
#include "server/rules/moves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/rules/groups.h"
#include "tests/rules/drawing_support.h"

namespace korvo {
namespace {

using teste::geo;
using teste::tab;
using teste::texto;

// Points are (x, y) from 1, with x the column and y the row counted from the top. The drawing in
// `depois` is compared as a string with what desenha writes, so it needs single spaces and a
// newline after each row.
struct CasoCaptura {
  const char* nome;
  const char* antes;
  int p, x, y;
  const char* depois;
  const char* capturadas;
};

// Captured groups are listed by the neighbour that touches them, in the order left, right, above,
// below, and each group whole from that neighbour on. In "chain in flood order" white at (1,1)
// reaches the group through (2,1), so (2,2) and (1,2) follow, and the neighbour below finds
// nothing left to take.
TEST(JogadaValida, CapturesInNeighbourAndFloodOrder) {
  const CasoCaptura casos[] = {
      {"corner stone", "O X +\n+ + +\n+ + +\n", kPreto, 1, 2, "+ X +\nX + +\n+ + +\n", "[[1,1]]"},
      {"no liberty before the capture", "+ O X\nO X +\nX + +\n", kPreto, 1, 1, "X + X\n+ X +\nX + +\n",
       "[[2,1],[1,2]]"},
      {"chain in flood order", "+ X O\nX X O\nO O +\n", kBranco, 1, 1, "O + O\n+ + O\nO O +\n",
       "[[2,1],[2,2],[1,2]]"},
      {"left group before right group", "X O + O X\n+ X + X +\n+ + + + +\n+ + + + +\n+ + + + +\n", kPreto, 3,
       1, "X + X + X\n+ X + X +\n+ + + + +\n+ + + + +\n+ + + + +\n", "[[2,1],[4,1]]"},
      {"left, right, above, below", "+ + X + +\n+ X O X +\nX O + O X\n+ X O X +\n+ + X + +\n", kPreto, 3, 3,
       "+ + X + +\n+ X + X +\nX + X + X\n+ X + X +\n+ + X + +\n", "[[2,3],[4,3],[3,2],[3,4]]"},
      {"group at two neighbours taken once", "+ X X + +\nX O O X +\nX O + + +\n+ X + + +\n+ + + + +\n",
       kPreto, 3, 3, "+ X X + +\nX + + X +\nX + X + +\n+ X + + +\n+ + + + +\n", "[[2,3],[2,2],[3,2]]"},
      {"dead group beside a living one", "O + O O\nX + X +\n+ + + +\n+ + + +\n", kPreto, 2, 1,
       "+ X O O\nX + X +\n+ + + +\n+ + + +\n", "[[1,1]]"},
      {"nothing to take", "+ + +\n+ O +\n+ + +\n", kPreto, 1, 1, "X + +\n+ O +\n+ + +\n", "[]"},
      {"a living group at two neighbours stays", "O O +\nO + +\n+ + +\n", kPreto, 2, 2,
       "O O +\nO X +\n+ + +\n", "[]"},
  };
  for (const CasoCaptura& c : casos) {
    const Tabuleiro cur = tab(c.antes);
    // An empty previous board keeps ko out of these cases, since the new board holds at least the
    // stone just played.
    const Tabuleiro prev(cur.lado());
    // Compared again at the end to show that judging a move leaves the caller's board unchanged.
    const Tabuleiro copia = cur;
    auto j = jogada_valida(geo(cur), prev, cur, c.p, c.x, c.y, kJogar);
    ASSERT_TRUE(j.has_value()) << c.nome;
    EXPECT_EQ(desenha(j->novo), c.depois) << c.nome;
    EXPECT_EQ(texto(j->capturadas), c.capturadas) << c.nome;
    EXPECT_EQ(cur, copia) << c.nome;
  }
}

struct CasoIlegal {
  const char* nome;
  const char* cur;
  int64_t p;
  int x, y;
  int64_t k;
};

TEST(JogadaValida, IllegalMoves) {
  // One black stone at (2,2). The point (3,3) is free and has liberties, so the rows that play
  // there with a wrong kind or colour are refused for that value alone.
  constexpr const char* kLivre = "+ + + + +\n+ X + + +\n+ + + + +\n+ + + + +\n+ + + + +\n";
  const CasoIlegal casos[] = {
      {"occupied", kLivre, kBranco, 2, 2, kJogar},
      {"column 0", kLivre, kPreto, 0, 3, kJogar},
      {"column N + 1", kLivre, kPreto, 6, 3, kJogar},
      {"row 0", kLivre, kPreto, 3, 0, kJogar},
      {"row N + 1", kLivre, kPreto, 3, 6, kJogar},
      {"far away", kLivre, kPreto, -100000, 100000, kJogar},
      {"kind 0", kLivre, kPreto, 3, 3, 0},
      {"kind 4", kLivre, kPreto, 3, 3, 4},
      {"kind -1", kLivre, kPreto, 3, 3, -1},
      {"colour 0", kLivre, 0, 3, 3, kJogar},
      {"colour 3", kLivre, 3, 3, 3, kJogar},
      {"single stone suicide", "+ X +\nX + +\n+ + +\n", kBranco, 1, 1, kJogar},
      {"filling own last liberty", "+ X O\nX X O\nO O +\n", kPreto, 1, 1, kJogar},
      {"eye of a living group", "X X X +\nX + X +\nX X X +\n+ + + +\n", kBranco, 2, 2, kJogar},
  };
  for (const CasoIlegal& c : casos) {
    const Tabuleiro cur = tab(c.cur);
    const Tabuleiro prev(cur.lado());
    EXPECT_FALSE(jogada_valida(geo(cur), prev, cur, c.p, c.x, c.y, c.k).has_value()) << c.nome;
    EXPECT_TRUE(jogada_nao_valida(geo(cur), prev, cur, c.p, c.x, c.y, c.k)) << c.nome;
  }
}

TEST(JogadaValida, PassAndResignLookOnlyAtTheCurrentBoard) {
  const Tabuleiro cur = tab("O X +\n+ + +\n+ + +\n");
  const Tabuleiro outro(5);
  struct Caso {
    int64_t k, p;
    int x, y;
    const Tabuleiro* prev;
  };
  // Points off the board, colours such as 9 or -3, an occupied point and a previous board of
  // another size all pass. With `&cur` as the previous board the result equals it, which would be
  // refused as ko for a stone but not here.
  const Caso casos[] = {
      {kPassar, kPreto, 1, 2, &outro},  {kPassar, 0, -7, 99, &cur},    {kPassar, 9, 2, 1, &outro},
      {kDesistir, kBranco, 0, 0, &cur}, {kDesistir, -3, 1, 1, &outro}, {kDesistir, kPreto, 3, 3, &cur},
  };
  for (const Caso& c : casos) {
    auto j = jogada_valida(geo(cur), *c.prev, cur, c.p, c.x, c.y, c.k);
    ASSERT_TRUE(j.has_value()) << c.k << " " << c.p;
    EXPECT_EQ(j->novo, cur);
    EXPECT_TRUE(j->capturadas.empty());
    EXPECT_FALSE(jogada_nao_valida(geo(cur), *c.prev, cur, c.p, c.x, c.y, c.k));
  }
}

TEST(JogadaValida, KoRecaptureIsRefusedAndAMoveElsewhereIsNot) {
  const Tabuleiro inicio = tab("+ X O + +\nX O + O +\n+ X O + +\n+ + + + +\n+ + + + +\n");
  const Geometria g = geo(inicio);
  auto preto = jogada_valida(g, Tabuleiro(5), inicio, kPreto, 3, 2, kJogar);
  ASSERT_TRUE(preto.has_value());
  EXPECT_EQ(texto(preto->capturadas), "[[2,2]]");

  // White retakes at once: the position before black's move comes back.
  EXPECT_FALSE(jogada_valida(g, inicio, preto->novo, kBranco, 2, 2, kJogar).has_value());
  // The yes or no form has to know about ko as well, not just about occupied points and suicide.
  EXPECT_FALSE(pedra_legal(g, inicio, preto->novo, kBranco, 2, 2));
  // The same retake judged against another earlier position is legal.
  auto retoma = jogada_valida(g, Tabuleiro(5), preto->novo, kBranco, 2, 2, kJogar);
  ASSERT_TRUE(retoma.has_value());
  EXPECT_EQ(texto(retoma->capturadas), "[[3,2]]");
  // The retake restores the opening position exactly, which is why it is refused when that
  // position is the previous one.
  EXPECT_EQ(retoma->novo, inicio);

  auto fora = jogada_valida(g, inicio, preto->novo, kBranco, 5, 5, kJogar);
  ASSERT_TRUE(fora.has_value());
  // After the exchange elsewhere the retake is fine.
  auto preto2 = jogada_valida(g, preto->novo, fora->novo, kPreto, 1, 5, kJogar);
  ASSERT_TRUE(preto2.has_value());
  // The board now also holds white at (5,5) and black at (1,5), so taking back at (2,2) no longer
  // reproduces the previous position.
  EXPECT_TRUE(jogada_valida(g, fora->novo, preto2->novo, kBranco, 2, 2, kJogar).has_value());
}

TEST(JogadaValida, StoredSizeAndBoardSide) {
  const Tabuleiro nove(9);
  struct Caso {
    double dimensao;
    int x, y;
    bool legal;
  };
  // A point has to lie within both the stored size and the side of 9: (12,12) fails on the side
  // although 19 is stored, and (7,7) fails on the stored 5. A size of 0.5 leaves not even (1,1).
  const Caso casos[] = {
      {19, 12, 12, false}, {19, 9, 9, true},  {1e9, 9, 9, true}, {1e9, 10, 1, false},
      {9.5, 9, 5, true},   {9.0, 9, 9, true}, {5, 7, 7, false},  {0.5, 1, 1, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(jogada_valida(Geometria(c.dimensao, 9), nove, nove, kPreto, c.x, c.y, kJogar).has_value(),
              c.legal)
        << c.dimensao << " " << c.x << "," << c.y;

  // Beyond the stored size nothing is a liberty, so the stone at (2, 1) dies.
  const Tabuleiro t = tab("X O +\n+ + +\n+ + +\n");
  // With size 2 on a board of side 3, the empty point (3,1) does not count. White at (2,1) then
  // has only black at (1,1) and the new stone at (2,2) beside it.
  auto j = jogada_valida(Geometria(2, 3), Tabuleiro(3), t, kPreto, 2, 2, kJogar);
  ASSERT_TRUE(j.has_value());
  EXPECT_EQ(texto(j->capturadas), "[[2,1]]");
}

TEST(JogadaValida, BoardsOfAnotherSizeThanTheStoredOne) {
  // Client boards need not match the stored size or each other.
  const Tabuleiro cur = tab("O X +\n+ + +\n+ + +\n");
  const Geometria g(9, 9);
  // The point (7,7) is inside the 9 x 9 geometry but off the 3 x 3 board, so the board's own side
  // must be checked too.
  EXPECT_FALSE(jogada_valida(g, Tabuleiro(9), cur, kPreto, 7, 7, kJogar).has_value());
  EXPECT_FALSE(pedra_legal(g, Tabuleiro(9), cur, kPreto, 4, 1));
  auto j = jogada_valida(g, Tabuleiro(9), cur, kPreto, 1, 2, kJogar);
  ASSERT_TRUE(j.has_value());
  EXPECT_EQ(texto(j->capturadas), "[[1,1]]");
}

TEST(Suicidio, BeforeCapturesAndOnTheBoardItself) {
  struct Caso {
    const char* desenho;
    int p, x, y;
    bool suicidio;
  };
  // The fourth drawing is the one from "no liberty before the capture" above: jogada_valida allows
  // that move because it removes the white stones first, while suicidio looks at the board as it
  // stands.
  const Caso casos[] = {
      {"+ X +\nX + +\n+ + +\n", kBranco, 1, 1, true},
      {"+ X +\nX + +\n+ + +\n", kPreto, 1, 1, false},  // joins its own stones
      {"X X +\nX + +\n+ + +\n", kPreto, 1, 1, false},  // the stone already stands
      {"+ O X\nO X +\nX + +\n", kPreto, 1, 1, true},   // captures are not made here
      {"+ + +\n+ + +\n+ + +\n", kPreto, 4, 1, true},   // no stone off the board
  };
  for (const Caso& c : casos) {
    const Tabuleiro b = tab(c.desenho);
    EXPECT_EQ(suicidio(geo(b), b, c.p, c.x, c.y), c.suicidio) << c.desenho;
    EXPECT_EQ(nao_suicidio(geo(b), b, c.p, c.x, c.y), !c.suicidio) << c.desenho;
  }
}

// A small deterministic generator for playouts.
struct Lcg {
  uint32_t estado;
  int ate(int n) {
    // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same game on every
    // platform.
    estado = estado * 1664525u + 1013904223u;
    // The low 8 bits are dropped because they repeat with short periods in a generator of this
    // kind. The result runs from 0 to n - 1, and n must be positive.
    return static_cast<int>((estado >> 8) % static_cast<uint32_t>(n));
  }
};

// The rules one step at a time from the group functions: the stone placed,
// each neighbouring opposing group without liberties removed in turn, then
// suicide and ko refused.
std::optional<Jogada> passo_a_passo(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int c,
                                    int x, int y) {
  // The range test comes first, since callers also pass points just off the board, which must not
  // be read.
  if (!g.posicao_dentro(x, y) || cur.at(x, y) != kVazio) return std::nullopt;
  const int q = *troca_peca(c);
  Jogada j{coloca(cur, x, y, static_cast<uint8_t>(c)), {}};
  // This order has to match the judge's, because the captured lists are compared as text.
  for (Ponto d : {Ponto{-1, 0}, Ponto{1, 0}, Ponto{0, -1}, Ponto{0, 1}}) {
    const int a = x + d.x, b = y + d.y;
    // Each neighbour is looked up on the board as already reduced, so a group touching the stone
    // on two sides is empty at the second and is not listed twice.
    if (!g.legivel(j.novo, a, b) || j.novo.at(a, b) != q || !sem_liberdades(g, j.novo, q, a, b)) continue;
    const Grupo morto = grupo(g, j.novo, q, a, b);
    j.capturadas.insert(j.capturadas.end(), morto.pedras.begin(), morto.pedras.end());
    j.novo = morto.depois;
  }
  // Suicide is judged only after the captures, so a stone that gains a liberty by taking is
  // allowed.
  if (!nao_suicidio(g, j.novo, c, x, y) || j.novo == prev) return std::nullopt;
  return j;
}

// Every answer of the judge agrees with the rules taken one step at a time,
// over playout positions.
TEST(JogadaValida, AgreesWithTheStepByStepRules) {
  constexpr int kLado = 7;
  constexpr int kLances = 90;
  const Geometria g(kLado, kLado);
  for (uint32_t semente : {1u, 7u, 2024u}) {
    Lcg r{semente};
    Tabuleiro prev(kLado), cur(kLado);
    int cor = kPreto;
    for (int lance = 0; lance < kLances; ++lance) {
      for (int c : {kBranco, kPreto}) {
        // Runs from 0 to 8 on a side of 7, taking in the ring of points just outside. Both colours
        // are tried whoever is to move, which makes 162 answers per position.
        for (int y = 0; y <= kLado + 1; ++y) {
          for (int x = 0; x <= kLado + 1; ++x) {
            auto j = jogada_valida(g, prev, cur, c, x, y, kJogar);
            ASSERT_EQ(jogada_nao_valida(g, prev, cur, c, x, y, kJogar), !j.has_value());
            ASSERT_EQ(pedra_legal(g, prev, cur, c, x, y), j.has_value());
            const std::optional<Jogada> esperado = passo_a_passo(g, prev, cur, c, x, y);
            ASSERT_EQ(j.has_value(), esperado.has_value()) << desenha(cur) << c << " at " << x << "," << y;
            if (j) {
              ASSERT_EQ(j->novo, esperado->novo) << desenha(cur) << x << "," << y;
              ASSERT_EQ(texto(j->capturadas), texto(esperado->capturadas));
            }
          }
        }
      }
      // Play a random legal stone, or pass after a bounded search.
      for (int tentativa = 0; tentativa < kLado * kLado; ++tentativa) {
        int x = 1 + r.ate(kLado), y = 1 + r.ate(kLado);
        if (auto j = jogada_valida(g, prev, cur, cor, x, y, kJogar)) {
          // The old position has to be kept before `cur` is overwritten, or the ko rule would
          // compare against the wrong board in the next round.
          prev = cur;
          cur = j->novo;
          break;
        }
      }
      // The turn changes even when no legal stone was found; both boards then stay as they are.
      cor = *troca_peca(cor);
    }
  }
}

}  // namespace
}  // namespace korvo
