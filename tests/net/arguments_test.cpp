// Boards read from terms whose rows the reader keeps compact, one byte per
// cell, or as terms; and reply terms refilled with boards and point lists.

#include "server/net/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo {
namespace {

wire::Term le(const std::string& texto) {
  wire::StringSource fonte(texto + ".\n");
  wire::TermReader leitor(fonte);
  wire::ReadResult r = leitor.read();
  EXPECT_TRUE(r.ok) << texto << ": " << r.message;
  return r.term;
}

// The board written back as text, or "none".
std::string tabuleiro(const std::string& texto) {
  std::optional<Tabuleiro> b = le_tabuleiro(le(texto));
  return b ? wire::writeQuoted(termo_tabuleiro(*b)) : "none";
}

struct CasoTabuleiro {
  const char* nome;
  std::string texto;
  std::string lido;
};

class LeTabuleiro : public ::testing::TestWithParam<CasoTabuleiro> {};

TEST_P(LeTabuleiro, ReadsTheBoardOrRefusesIt) { EXPECT_EQ(tabuleiro(GetParam().texto), GetParam().lido); }

std::string nome_caso(const ::testing::TestParamInfo<CasoTabuleiro>& info) { return info.param.nome; }

INSTANTIATE_TEST_SUITE_P(
    Shapes, LeTabuleiro,
    ::testing::Values(CasoTabuleiro{"CompactRows", "[[0,1,2],[3,4,5],[0,0,1]]", "[[0,1,2],[3,4,5],[0,0,1]]"},
                      CasoTabuleiro{"OneCell", "[[2]]", "[[2]]"}, CasoTabuleiro{"Empty", "[]", "[]"},
                      CasoTabuleiro{"WithLayout", "[[0, 1],[2,0]]", "[[0,1],[2,0]]"},
                      CasoTabuleiro{"MinusZero", "[[-0,1],[2,0]]", "[[0,1],[2,0]]"},
                      CasoTabuleiro{"CodeSix", "[[0,6],[0,0]]", "none"},
                      CasoTabuleiro{"CodeOfOneByte", "[[0,255],[0,0]]", "none"},
                      CasoTabuleiro{"CodeBeyondOneByte", "[[0,256],[0,0]]", "none"},
                      CasoTabuleiro{"Negative", "[[0,1],[-1,0]]", "none"},
                      CasoTabuleiro{"ShortRow", "[[0,1],[2]]", "none"},
                      CasoTabuleiro{"LongRow", "[[0,1],[2,0,0]]", "none"},
                      CasoTabuleiro{"EmptyRow", "[[]]", "none"},
                      CasoTabuleiro{"ListOfIntegers", "[1]", "none"},
                      CasoTabuleiro{"SquareListOfIntegers", "[0,0]", "none"},
                      CasoTabuleiro{"RowNotAList", "[[0,1],f(2,0)]", "none"}),
    nome_caso);

std::string lista(size_t n, const std::string& elemento) {
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + elemento;
  return s + "]";
}

TEST(LeTabuleiro, SidesUpToTwentyFiveAreRead) {
  EXPECT_EQ(tabuleiro(lista(25, lista(25, "0"))), lista(25, lista(25, "0")));
  EXPECT_EQ(tabuleiro(lista(26, lista(26, "0"))), "none");
  EXPECT_EQ(tabuleiro(lista(26, lista(26, "0 "))), "none");
  // Rows that are no rows at all: refused before anything of side x side
  // is made, so the length of the outer list costs nothing.
  for (const wire::Term& linha : {wire::Term::makeAtom("a"), wire::Term::makeAtom("[]")}) {
    EXPECT_FALSE(le_tabuleiro(wire::Term::makeList(std::vector<wire::Term>(200000, linha))));
  }
}

TEST(LeTabuleiro, CompactRowsAndRowsOfTermsReadTheSame) {
  using wire::Term;
  Term termos = Term::makeList({Term::makeList({Term::makeInteger(1), Term::makeInteger(0)}),
                                Term::makeList({Term::makeInteger(0), Term::makeInteger(2)})});
  Term compacto = le("[[1,0],[0,2]]");
  ASSERT_TRUE(compacto.args[0].isCompactList());
  EXPECT_EQ(le_tabuleiro(termos), le_tabuleiro(compacto));
  ASSERT_TRUE(le_tabuleiro(termos).has_value());
  EXPECT_EQ(le_tabuleiro(termos)->at(1, 1), 1);
  EXPECT_EQ(le_tabuleiro(termos)->at(2, 2), 2);
  EXPECT_EQ(le_tabuleiro(termos)->at(1, 2), 0);
}

// One reply term refilled with boards and point lists in turn reads as a
// fresh one each time.
TEST(EscreveResposta, BoardsAndPointListsRefillTheSameTerm) {
  Tabuleiro b(2);
  b.set(2, 1, 1);
  const ListaPontos pontos{{1, 2}, {2, 1}};
  wire::Term t;
  for (int volta = 0; volta < 2; ++volta) {
    escreve_tabuleiro(b, t);
    EXPECT_EQ(wire::writeQuoted(t), "[[0,1],[0,0]]");
    EXPECT_EQ(t, termo_tabuleiro(b));
    escreve_pontos(pontos, t);
    EXPECT_EQ(wire::writeQuoted(t), "[[1,2],[2,1]]");
    EXPECT_EQ(t, termo_pontos(pontos));
    escreve_tabuleiro(Tabuleiro(1), t);
    EXPECT_EQ(wire::writeQuoted(t), "[[0]]");
    escreve_numero(Numero::inteiro(-3), t);
    EXPECT_EQ(wire::writeQuoted(t), "-3");
  }
}

}  // namespace
}  // namespace korvo
