/*
 * Checks the store that keeps a game's board size, levels, capture counts and last move kinds, the
 * last three by colour. Values are absent until defined, and absent is kept apart from zero. Most
 * tests start from novo_jogo, change something and read it back. A move is first judged by
 * jogada_valida, and only an accepted one goes to regista_jogada with its captured points.
 */
#include "server/rules/store.h"

#include <gtest/gtest.h>

#include <string>

#include "server/rules/moves.h"
#include "tests/rules/drawing_support.h"

namespace korvo {
namespace {

using teste::tab;

Numero n(int64_t v) { return Numero::inteiro(v); }

// The store as a new-game request leaves it.
Armazem novo_jogo() {
  Armazem a;
  a.define_dimensao(n(9));
  // White's level comes first and black's second.
  a.define_niveis(n(3), n(5));
  for (int p : {kBranco, kPreto}) {
    a.define_capturas(p, n(0));
    a.define_ultima_jogada(p, kJogar);
  }
  return a;
}

std::string contagem(const Armazem& a, int p) {
  auto c = a.capturas(p);
  return c ? c->digitos() : "absent";
}

TEST(Armazem, EverythingAbsentAtStart) {
  const Armazem a;
  EXPECT_FALSE(a.dimensao().has_value());
  // Without a stored size there is no geometry, even though the board has a side of its own.
  EXPECT_FALSE(a.geometria(Tabuleiro(9)).has_value());
  for (int p : {kBranco, kPreto}) {
    EXPECT_FALSE(a.nivel(p).has_value());
    EXPECT_FALSE(a.capturas(p).has_value());
    EXPECT_FALSE(a.ultima_jogada(p).has_value());
  }
}

TEST(Armazem, NewGameValues) {
  const Armazem a = novo_jogo();
  for (int p : {kBranco, kPreto}) {
    EXPECT_EQ(contagem(a, p), "0");
    EXPECT_EQ(a.ultima_jogada(p), kJogar);
  }
  EXPECT_EQ(a.nivel(kBranco), n(3));
  EXPECT_EQ(a.nivel(kPreto), n(5));
  EXPECT_FALSE(a.nivel(0).has_value());
}

TEST(Armazem, OnlyColoursOneAndTwoAreWritten) {
  Armazem a = novo_jogo();
  // Writing to such a colour returns false and must not spill into the entries of colours 1 and 2,
  // which are read again after the loop.
  for (int64_t p : {0, 3, -1}) {
    EXPECT_FALSE(a.define_capturas(p, n(9)));
    EXPECT_FALSE(a.define_ultima_jogada(p, kPassar));
    EXPECT_FALSE(a.regista_jogada(p, kPassar, n(9), {}));
    EXPECT_FALSE(a.capturas(p).has_value());
    EXPECT_FALSE(a.ultima_jogada(p).has_value());
  }
  EXPECT_EQ(contagem(a, kBranco), "0");
  EXPECT_EQ(contagem(a, kPreto), "0");
  EXPECT_EQ(a.ultima_jogada(kBranco), kJogar);
}

TEST(Armazem, EntriesAreReplacedWhole) {
  Armazem a = novo_jogo();
  a.define_niveis(n(6), n(1));
  a.define_dimensao(Numero::real(19.0));
  EXPECT_EQ(a.nivel(kBranco), n(6));
  EXPECT_EQ(a.nivel(kPreto), n(1));
  EXPECT_EQ(a.geometria(Tabuleiro(19))->limite(), 19);
  a.remove_niveis();
  a.remove_dimensao();
  EXPECT_FALSE(a.nivel(kBranco).has_value());
  EXPECT_FALSE(a.geometria(Tabuleiro(19)).has_value());
  // Removing the levels and the size leaves the capture counts alone.
  EXPECT_EQ(contagem(a, kPreto), "0");
}

TEST(Armazem, GeometryFromTheStoredNumber) {
  const std::string enorme = "1" + std::string(400, '0');  // beyond any double
  struct Caso {
    Numero dimensao;
    int limite;
    int varridos;  // points the scan visits on a 9 x 9 board
  };
  // The limit is the smaller of the stored size and the board's side, and 0 for a negative size: 4
  // gives 4 x 4 = 16 points, a huge number 9 x 9 = 81. The 9.5 row shows that the limit alone does
  // not give the scan: the limit is 9, yet 9 points are visited.
  const Caso casos[] = {
      {n(9), 9, 81},
      {Numero::real(9.0), 9, 81},
      {Numero::real(9.5), 9, 9},
      {*Numero::de_digitos("100000000000000000000000"), 9, 81},
      {*Numero::de_digitos(enorme), 9, 81},
      {*Numero::de_digitos("-100000000000000000000000"), 0, 0},
      {n(4), 4, 16},
  };
  for (const Caso& c : casos) {
    Armazem a;
    a.define_dimensao(c.dimensao);
    auto g = a.geometria(Tabuleiro(9));
    ASSERT_TRUE(g.has_value());
    int varridos = 0;
    g->para_cada_ponto([&](int, int) { ++varridos; });
    EXPECT_EQ(g->limite(), c.limite) << c.dimensao.como_double();
    EXPECT_EQ(varridos, c.varridos) << c.dimensao.como_double();
  }
}

struct CasoJogada {
  const char* nome;
  int p;
  int64_t k;
  int64_t enviada;
  int capturadas;
  const char* branco;  // stored counts after the move
  const char* preto;
  int64_t ultima;  // the mover's last move kind after it
};

// The count sent by the client replaces the stored one, and then the captures are added: 4 sent
// and 3 taken make 7. For a pass the captures are left out, so 1 sent with 2 points listed stays
// 1.
TEST(Armazem, AcceptedMoveSetsKindThenSentCountThenAddsCaptures) {
  const CasoJogada casos[] = {
      {"black takes three, sent 4", kPreto, kJogar, 4, 3, "0", "7", kJogar},
      {"white passes, sent 5", kBranco, kPassar, 5, 0, "5", "0", kPassar},
      {"white resigns, sent 2", kBranco, kDesistir, 2, 0, "2", "0", kDesistir},
      {"black plays, takes nothing", kPreto, kJogar, 11, 0, "0", "11", kJogar},
      {"captures of a non-stone move do not count", kBranco, kPassar, 1, 2, "1", "0", kPassar},
  };
  for (const CasoJogada& c : casos) {
    Armazem a = novo_jogo();
    // The same point repeated is enough here, as only the length of the list matters.
    const ListaPontos cap(static_cast<size_t>(c.capturadas), Ponto{1, 1});
    ASSERT_TRUE(a.regista_jogada(c.p, c.k, n(c.enviada), cap)) << c.nome;
    EXPECT_EQ(contagem(a, kBranco), c.branco) << c.nome;
    EXPECT_EQ(contagem(a, kPreto), c.preto) << c.nome;
    EXPECT_EQ(a.ultima_jogada(c.p), c.ultima) << c.nome;
    // The other colour keeps the kind that novo_jogo gave it.
    EXPECT_EQ(a.ultima_jogada(*troca_peca(c.p)), kJogar) << c.nome;
  }
}

TEST(Armazem, CountsFromARealMove) {
  // Black takes three stones with one move; the client said it held 4.
  Armazem a = novo_jogo();
  const Tabuleiro cur = tab("+ O X\nO O X\nX X +\n");
  a.define_dimensao(n(3));
  auto g = a.geometria(cur);
  auto j = jogada_valida(*g, Tabuleiro(3), cur, kPreto, 1, 1, kJogar);
  ASSERT_TRUE(j.has_value());
  ASSERT_TRUE(a.regista_jogada(kPreto, kJogar, n(4), j->capturadas));
  EXPECT_EQ(contagem(a, kPreto), "7");

  // A refused move is never recorded: the store keeps what it had.
  EXPECT_FALSE(jogada_valida(*g, cur, j->novo, kBranco, 1, 1, kJogar).has_value());
  EXPECT_EQ(contagem(a, kBranco), "0");
}

TEST(Armazem, IncrementaCapturasAlone) {
  Armazem a = novo_jogo();
  a.incrementa_capturas(kBranco, kJogar, {});
  // Neither an empty list nor a pass with a point listed changes the count.
  a.incrementa_capturas(kBranco, kPassar, {{1, 1}});
  EXPECT_EQ(contagem(a, kBranco), "0");
  a.incrementa_capturas(kBranco, kJogar, {{1, 1}, {2, 1}});
  EXPECT_EQ(contagem(a, kBranco), "2");

  // A count far beyond 64 bits keeps every digit.
  a.define_capturas(kPreto, *Numero::de_digitos("99999999999999999999"));
  a.incrementa_capturas(kPreto, kJogar, {{1, 1}});
  EXPECT_EQ(contagem(a, kPreto), "100000000000000000000");

  Armazem vazio;
  vazio.incrementa_capturas(kBranco, kJogar, {{1, 1}});
  // An absent count stays absent; adding to it does not start one from zero.
  EXPECT_FALSE(vazio.capturas(kBranco).has_value());
}

}  // namespace
}  // namespace korvo
