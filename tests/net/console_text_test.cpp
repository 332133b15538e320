// Console lines keep every printable UTF-8 text as it is and escape the
// rest, so one line of text never becomes two.

#include "server/net/console_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo {
namespace {

struct Caso {
  const char* nome;
  std::string texto;
  std::string linha;
};

class LinhaDeConsola : public ::testing::TestWithParam<Caso> {};

TEST_P(LinhaDeConsola, Escapa) { EXPECT_EQ(linha_de_consola(GetParam().texto), GetParam().linha); }

const Caso kCasos[] = {
    {"Pedido", "Recebido: servidor_marca([[0,1],[2,0]],1,1)", "Recebido: servidor_marca([[0,1],[2,0]],1,1)"},
    // Accents, symbols of three and four bytes, backslashes and quotes are
    // printable.
    {"Imprimivel", "Olá à ç \xe2\x82\xac \xf0\x9f\x98\x80 \\n '\\x1\\' ~",
     "Olá à ç \xe2\x82\xac \xf0\x9f\x98\x80 \\n '\\x1\\' ~"},
    {"Vazio", "", ""},
    {"QuebrasDeLinha", "x\nEnviado: baby\r\n", "x\\nEnviado: baby\\r\\n"},
    {"Controlos", std::string("\0\a\b\t\v\f\x01\x1b[2J\x1f\x7f", 13),
     "\\0\\\\a\\b\\t\\v\\f\\x1\\\\x1b\\[2J\\x1f\\\\x7f\\"},
    // C1 controls are escaped as their code points.
    {"ControlosC1",
     "a\xc2\x80\xc2\x9b"
     "b\xc2\xa0",
     "a\\x80\\\\x9b\\b\xc2\xa0"},
    // Bytes outside well-formed UTF-8, one escape per byte.
    {"Continuacao", "a\x80z", "a\\x80\\z"},
    {"Truncado", "a\xc3", "a\\xc3\\"},
    {"TruncadoAntesDeTexto", "\xe2\x82z", "\\xe2\\\\x82\\z"},
    {"Longo", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\\\xaf\\\\xe0\\\\x80\\\\xaf\\"},
    {"Surrogato", "\xed\xa0\x80", "\\xed\\\\xa0\\\\x80\\"},
    {"AlemDoUltimo", "\xf4\x90\x80\x80\xf5", "\\xf4\\\\x90\\\\x80\\\\x80\\\\xf5\\"},
    // Past the first eight bytes, where whole words are looked at.
    {"ControloAdiante", "Recebido: abcdefgh\x1b[0m", "Recebido: abcdefgh\\x1b\\[0m"},
    {"ApagarAdiante", "0123456789abcdef\x7f", "0123456789abcdef\\x7f\\"},
    {"AcentoAdiante", "0123456789abcdef\xc3\xa9", "0123456789abcdef\xc3\xa9"},
    {"ContinuacaoAdiante", "0123456789abcdef\x80", "0123456789abcdef\\x80\\"},
    {"UltimoCodigo", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    // Separators and bidirectional controls move what follows them on a
    // terminal: escaped as their code points; their neighbours stay.
    {"Separadores", "a\u2028b\u2029c", "a\\x2028\\b\\x2029\\c"},
    {"Direccao", "\u202a\u202b\u202c\u202d\u202e|\u2066\u2067\u2068\u2069",
     "\\x202a\\\\x202b\\\\x202c\\\\x202d\\\\x202e\\|\\x2066\\\\x2067\\\\x2068\\\\x2069\\"},
    {"VizinhosImprimiveis", "\u2027\u202f\u2065\u206a\u2026", "\u2027\u202f\u2065\u206a\u2026"},
    {"DireccaoAdiante", "0123456789abcdef\u202eevil", "0123456789abcdef\\x202e\\evil"},
};

INSTANTIATE_TEST_SUITE_P(Textos, LinhaDeConsola, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(LinhaDeConsola, NoMesmoTextoComTrabalhoReutilizado) {
  std::string trabalho;
  for (int volta = 0; volta < 2; ++volta) {
    std::string linha = "a\nb";
    escapa_linha_de_consola(linha, trabalho);
    EXPECT_EQ(linha, "a\\nb");
    linha = "limpo";
    escapa_linha_de_consola(linha, trabalho);
    EXPECT_EQ(linha, "limpo");
  }
}

}  // namespace
}  // namespace korvo
