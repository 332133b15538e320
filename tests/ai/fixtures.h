#pragma once
// Small helpers shared by the computer player's tests: boards drawn as text
// and a store set up as a new game leaves it.

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "server/rules/board.h"
#include "server/rules/number.h"
#include "server/rules/store.h"
#include "tests/rules/drawing_support.h"

namespace korvo {

inline void PrintTo(const Ponto& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

inline Tabuleiro desenho(std::string_view d) { return teste::tab(d); }

inline Geometria geometria_de(const Tabuleiro& t) { return teste::geo(t); }

// Levels stored as a new game stores them: black's first, then white's.
inline Armazem novo_jogo(const Numero& nivel_preto, const Numero& nivel_branco, int dimensao) {
  Armazem a;
  a.define_dimensao(Numero::inteiro(dimensao));
  a.define_niveis(nivel_branco, nivel_preto);
  a.define_capturas(kBranco, Numero::inteiro(0));
  a.define_capturas(kPreto, Numero::inteiro(0));
  a.define_ultima_jogada(kBranco, 1);
  a.define_ultima_jogada(kPreto, 1);
  return a;
}

inline Armazem novo_jogo(int nivel_preto, int nivel_branco, int dimensao) {
  return novo_jogo(Numero::inteiro(nivel_preto), Numero::inteiro(nivel_branco), dimensao);
}

constexpr std::string_view kVazio9 = R"(
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
)";

// No empty point at all.
constexpr std::string_view kCheio3 = R"(
X O X
O X O
X O X
)";

// Black at (4, 3) captures the two white stones; nothing else captures.
constexpr std::string_view kCaptura5 = R"(
+ + + + +
+ X X + +
X O O + +
+ X X + +
+ + + + +
)";

// (5, 5) is a single eye joining four black groups: black there gets 18
// liberties, far more than anywhere else, but white may never play there.
constexpr std::string_view kOlhoCruz9 = R"(
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + X + + + +
X X X X + X X X X
+ + + + X + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
)";
constexpr Ponto kOlho{5, 5};

// A white stone in atari at (5, 5); its last liberty is (5, 6).
constexpr std::string_view kAtari9 = R"(
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + X + + + +
+ + + X O X + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
+ + + + + + + + +
)";

// One white group with three liberties: black has two legal points, each
// leaving its stone one liberty and capturing nothing; (4, 4) is suicide.
constexpr std::string_view kBolsos4 = R"(
+ + O O
O O O O
O O O O
O O O +
)";

// Black's (3, 2) has just taken white's (2, 2): white retaking at (2, 2)
// would recreate the board before.
constexpr std::string_view kKoAntes4 = R"(
+ X O +
X O + O
+ X O +
+ + + +
)";
constexpr std::string_view kKoDepois4 = R"(
+ X O +
X + X O
+ X O +
+ + + +
)";

}  // namespace korvo
