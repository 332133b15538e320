/*
 * Drives pede_jogada level by level and looks at the choice, the text traced and how many random
 * draws a request used. The pede helpers draw the board, pass it as both the previous and the
 * current position, and collect those three in a Resultado. Many expected points rest on the first
 * draw of a fresh Aleatorio and on the order of the candidate lists, so a change to either moves
 * them. The capture comparison behind passing is also tested directly.
 */
#include "server/ai/computer_player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "server/rules/moves.h"
#include "tests/ai/fixtures.h"

namespace korvo {
namespace {

constexpr EscolhaComputador kPasse{};
// A pass ends in an empty line, whereas a move's trace stops after the point's own line, as in
// "I9\n".
constexpr const char* kTracoPasse = "ColunaLinha: \nPASSAR\n\n";

struct Resultado {
  std::optional<EscolhaComputador> escolha;
  std::string traco;
  uint64_t sorteios = 0;
};

// One request for black's move on `cur` (with prev == cur).
Resultado pede(const Armazem& armazem, std::string_view cur, Aleatorio& aleatorio, int64_t cor = kPreto) {
  Tabuleiro t = desenho(cur);
  std::ostringstream traco;
  uint64_t antes = aleatorio.sorteios();
  Resultado r;
  r.escolha = pede_jogada(armazem, geometria_de(t), t, t, cor, aleatorio, traco);
  r.traco = traco.str();
  r.sorteios = aleatorio.sorteios() - antes;
  return r;
}

Resultado pede(const Armazem& armazem, std::string_view cur) {
  Aleatorio a;
  return pede(armazem, cur, a);
}

TEST(ColunaLinha, LettersRunOnWithoutSkipping) {
  struct Caso {
    Ponto p;
    const char* texto;
  };
  // The column is the character with code 64 + x, in UTF-8: 27 gives 91, "[", 64 gives 128 in two
  // bytes and 1984 gives 2048 in three. The row digit is a separate literal because a hex escape
  // takes in every hex digit that follows it.
  const Caso casos[] = {
      {{1, 1}, "A1"},
      {{4, 4}, "D4"},
      {{9, 9}, "I9"},
      {{19, 19}, "S19"},
      {{26, 3}, "Z3"},
      {{27, 12}, "[12"},
      {{64, 5},
       "\xC2\x80"
       "5"},
      {{1984, 2},
       "\xE0\xA0\x80"
       "2"},
  };
  for (const Caso& c : casos) EXPECT_EQ(coluna_linha(c.p), c.texto) << c.p.x;
}

TEST(PedeJogada, LevelOnePlaysTheLastLegalPointAndTracesIt) {
  Resultado r = pede(novo_jogo(1, 1, 9), kVazio9);
  EXPECT_EQ(r.escolha, (EscolhaComputador{9, 9, kJogar}));
  EXPECT_EQ(r.traco, "ColunaLinha: \nI9\n");
  EXPECT_EQ(r.sorteios, 0u);
}

TEST(PedeJogada, PassesWhenTheLevelFindsNoPoint) {
  Resultado r = pede(novo_jogo(1, 1, 3), kCheio3);
  EXPECT_EQ(r.escolha, kPasse);
  EXPECT_EQ(r.traco, kTracoPasse);
}

// Level 2 makes one draw when it plays here, so a count of zero shows that the pass was decided
// before any point was picked. Both conditions must hold: 5 against 3 passes after a pass by white
// but not after a move.
TEST(PedeJogada, PassesAfterAnOpponentPassOnlyWhenAhead) {
  struct Caso {
    int minhas, delas;
    int64_t ultima_do_adversario;
    bool passa;
  };
  const Caso casos[] = {
      {5, 3, kPassar, true},
      {3, 3, kPassar, false},
      {3, 5, kPassar, false},
      {5, 3, kJogar, false},  // start of a game: no pass check
  };
  for (const Caso& c : casos) {
    Armazem a = novo_jogo(2, 2, 9);
    a.define_capturas(kPreto, Numero::inteiro(c.minhas));
    a.define_capturas(kBranco, Numero::inteiro(c.delas));
    a.define_ultima_jogada(kBranco, c.ultima_do_adversario);
    Resultado r = pede(a, kVazio9);
    ASSERT_TRUE(r.escolha.has_value());
    if (c.passa) {
      EXPECT_EQ(*r.escolha, kPasse);
      EXPECT_EQ(r.traco, kTracoPasse);
      EXPECT_EQ(r.sorteios, 0u) << "passing looks for no move";
    } else {
      EXPECT_EQ(r.escolha->tipo, kJogar) << c.minhas << " against " << c.delas;
      EXPECT_EQ(r.sorteios, 1u);
    }
  }
}

TEST(BeneficoPassar, StrictlyMoreCapturesComparedAsNumbers) {
  struct Caso {
    Numero minhas, delas;
    bool esperado;
  };
  // A real and an integer compare by value, so 3.0 is not more than 3 while 3.5 is. The last case
  // is too large for a signed 64-bit integer.
  const Caso casos[] = {
      {Numero::inteiro(5), Numero::inteiro(3), true},
      {Numero::inteiro(3), Numero::inteiro(3), false},
      {Numero::real(3.5), Numero::inteiro(3), true},
      {Numero::real(3.0), Numero::inteiro(3), false},
      {*Numero::de_digitos("100000000000000000000"), Numero::inteiro(7), true},
  };
  for (const Caso& c : casos) {
    Armazem a = novo_jogo(1, 1, 9);
    a.define_capturas(kBranco, c.minhas);
    a.define_capturas(kPreto, c.delas);
    EXPECT_EQ(benefico_passar(a, kBranco), c.esperado);
  }
  EXPECT_EQ(benefico_passar(Armazem{}, kBranco), std::nullopt);
  EXPECT_EQ(benefico_passar(novo_jogo(1, 1, 9), 3), std::nullopt);
}

TEST(PedeJogada, RandomLevelsPickWithOneDraw) {
  // The first draw of a fresh source, u = 0.2163..., picks index 17 of 81
  // and index 10 of the 49 points with four liberties.
  struct Caso {
    int nivel;
    Ponto esperado;
  };
  // The lists run backwards from the last point. Index 17 of the 81 is the end of the second row
  // from the bottom, (1, 8); index 10 of the 7 x 7 inner square, which starts at (8, 8), is the
  // fourth of its second row, (5, 7).
  const Caso casos[] = {{2, {1, 8}}, {3, {1, 8}}, {4, {5, 7}}, {5, {5, 7}}};
  for (const Caso& c : casos) {
    Resultado r = pede(novo_jogo(c.nivel, 1, 9), kVazio9);
    EXPECT_EQ(r.escolha, (EscolhaComputador{c.esperado.x, c.esperado.y, kJogar})) << "level " << c.nivel;
    EXPECT_EQ(r.sorteios, 1u) << "level " << c.nivel;
  }
}

TEST(PedeJogada, LevelFourPassesWithLegalPointsLeft) {
  Tabuleiro t = desenho(kBolsos4);
  // Makes sure the pass below is a choice of the level and not a lack of legal moves.
  ASSERT_FALSE(jogadas_validas(geometria_de(t), t, t, kPreto).empty());
  Resultado r = pede(novo_jogo(4, 1, 4), kBolsos4);
  EXPECT_EQ(r.escolha, kPasse);
  EXPECT_EQ(r.traco, kTracoPasse);
  EXPECT_EQ(r.sorteios, 0u);
  // Level 3 takes any legal point instead.
  EXPECT_EQ(pede(novo_jogo(3, 1, 4), kBolsos4).escolha, (EscolhaComputador{2, 1, kJogar}));
}

TEST(PedeJogada, LevelFourCapturesWhenItCan) {
  Resultado r = pede(novo_jogo(4, 1, 5), kCaptura5);
  EXPECT_EQ(r.escolha, (EscolhaComputador{4, 3, kJogar}));
  EXPECT_EQ(r.traco, "ColunaLinha: \nD3\n");
}

TEST(PedeJogada, LevelFivePlaysOnTheWeakGroupWithoutDrawing) {
  Resultado r = pede(novo_jogo(5, 1, 9), kAtari9);
  EXPECT_EQ(r.escolha, (EscolhaComputador{5, 6, kJogar}));
  EXPECT_EQ(r.sorteios, 0u);
  // White looks at black's groups: the three single stones have three
  // liberties each and share one entry, led by (5, 4)'s last-found (6, 4).
  Aleatorio a;
  // novo_jogo takes black's level first, so it is white that plays at level 5 here.
  Resultado branco = pede(novo_jogo(1, 5, 9), kAtari9, a, kBranco);
  EXPECT_EQ(branco.escolha, (EscolhaComputador{6, 4, kJogar}));
  EXPECT_EQ(branco.sorteios, 0u);
}

TEST(PedeJogada, LevelFiveFallsBackToTheCohesiveRule) {
  // No white stone at all; unlike level 6, level 5 fills its own eye
  // there, the one point with the most liberties.
  Resultado r = pede(novo_jogo(5, 1, 9), kOlhoCruz9);
  EXPECT_EQ(r.escolha, (EscolhaComputador{kOlho.x, kOlho.y, kJogar}));
  // The best list holds the eye alone, yet choosing from it still uses a draw.
  EXPECT_EQ(r.sorteios, 1u);
}

TEST(PedeJogada, LevelSixFirstRuleCapturesWithOneDraw) {
  Resultado r = pede(novo_jogo(6, 1, 9), kAtari9);
  EXPECT_EQ(r.escolha, (EscolhaComputador{5, 6, kJogar}));
  // Level 5 takes the same liberty without drawing; level 6 draws even for a single candidate.
  EXPECT_EQ(r.sorteios, 1u);
}

TEST(PedeJogada, LevelSixSecondRuleNeverTakesAPointTheOpponentCannotPlay) {
  Tabuleiro t = desenho(kOlhoCruz9);
  Geometria g = geometria_de(t);
  Armazem armazem = novo_jogo(6, 1, 9);
  // Shared by the whole loop: a fresh source in each round would repeat the same draw and test one
  // pick 50 times.
  Aleatorio a;
  for (int i = 0; i < 50; ++i) {
    Resultado r = pede(armazem, kOlhoCruz9, a);
    ASSERT_TRUE(r.escolha.has_value());
    ASSERT_EQ(r.escolha->tipo, kJogar);
    EXPECT_NE((Ponto{r.escolha->x, r.escolha->y}), kOlho);
    EXPECT_TRUE(pedra_legal(g, t, t, kBranco, r.escolha->x, r.escolha->y));
    EXPECT_EQ(r.sorteios, 1u);
  }
}

TEST(PedeJogada, LevelSixPassesWhenBothRulesFallShort) {
  // The white group is weak, but no liberty gives black two liberties, and
  // no point gives three.
  Resultado r = pede(novo_jogo(6, 1, 4), kBolsos4);
  EXPECT_EQ(r.escolha, kPasse);
  EXPECT_EQ(r.sorteios, 0u);
}

TEST(PedeJogada, LevelThatIsNotAWholeNumberFromOneToSixPasses) {
  // The level has to be an integer by kind as well as by value, so the real 3.0 is refused. The
  // outcome is still an answer, a traced pass, unlike the missing facts tested next.
  for (const Numero& nivel :
       {Numero::real(3.0), Numero::inteiro(7), Numero::inteiro(0), Numero::inteiro(-1)}) {
    Resultado r = pede(novo_jogo(nivel, Numero::inteiro(1), 9), kVazio9);
    EXPECT_EQ(r.escolha, kPasse);
    EXPECT_EQ(r.traco, kTracoPasse);
    EXPECT_EQ(r.sorteios, 0u);
  }
}

TEST(PedeJogada, NoResultWithoutTheStoredFactsOrForABadColour) {
  Armazem sem_niveis = novo_jogo(1, 1, 9);
  sem_niveis.remove_niveis();
  Aleatorio a;
  for (const Armazem& armazem : {Armazem{}, sem_niveis}) {
    Resultado r = pede(armazem, kVazio9, a);
    EXPECT_EQ(r.escolha, std::nullopt);
    EXPECT_EQ(r.traco, "");
  }
  for (int64_t cor : {0, 3, -1}) {
    Resultado r = pede(novo_jogo(1, 1, 9), kVazio9, a, cor);
    EXPECT_EQ(r.escolha, std::nullopt);
    EXPECT_EQ(r.traco, "");
  }
  EXPECT_EQ(a.sorteios(), 0u);
}

TEST(PedeJogada, SameRequestsFromAFreshSourceGiveTheSameChoices) {
  struct Pedido {
    int nivel;
    std::string_view tabuleiro;
  };
  const Pedido pedidos[] = {{2, kVazio9}, {3, kCaptura5},  {6, kOlhoCruz9}, {5, kAtari9}, {4, kVazio9},
                            {6, kAtari9}, {1, kOlhoCruz9}, {2, kOlhoCruz9}, {3, kVazio9}, {6, kVazio9}};
  // Each run starts from its own fresh source, while its requests share it, so a draw too many in
  // one request shifts the later ones.
  auto corre = [&](std::vector<EscolhaComputador>& escolhas) {
    Aleatorio a;
    for (const Pedido& p : pedidos) {
      Tabuleiro t = desenho(p.tabuleiro);
      Armazem armazem = novo_jogo(p.nivel, 1, t.lado());
      Resultado r = pede(armazem, p.tabuleiro, a);
      // A missing result becomes a value unlike any point on the board, so it keeps its place in
      // the list.
      escolhas.push_back(r.escolha.value_or(EscolhaComputador{-1, -1, -1}));
    }
    return a.sorteios();
  };
  std::vector<EscolhaComputador> primeira, segunda;
  uint64_t n1 = corre(primeira);
  uint64_t n2 = corre(segunda);
  EXPECT_EQ(primeira, segunda);
  // Levels 1 and 5's first rule draw nothing; every other request draws once.
  EXPECT_EQ(n1, 8u);
  EXPECT_EQ(n2, n1);
}

}  // namespace
}  // namespace korvo
