// The shared cell map of the orange sheet: the cells the client's drawing
// code fixes, every label the client writes, and the compile-time labels.

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "client/render/glyph_map.h"

namespace korvo::render {
namespace {

// Labels are checked where they are written, at compile time.
static_assert(glyphs("PASSAR").size() == 6);
// The literal holds 8 bytes in UTF-8, since Ç and Õ take two each, so a size of 6 shows that signs
// are counted, not bytes.
static_assert(glyphs("OPÇÕES").size() == 6, "accented capitals are one cell each");
static_assert(glyphs("9 X 9")[0] == kDigitCell + 9);
// Index 6 is the S after M, I, N, U, T, O, and index 7 is the trailing space.
static_assert(glyphs("MINUTOS ")[6] == 60 && glyphs("MINUTOS ")[7] == 28,
              "the options row writes cells 60 and 28 after its label");

TEST(GlyphMapTest, FixedCellsHoldTheSignsTheDrawingCodeAssumes) {
  // The digits must lie in order without gaps, so that a cell can be computed as kDigitCell plus
  // the digit.
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(glyphCell(static_cast<char32_t>(U'0' + d)), kDigitCell + d);
  EXPECT_EQ(glyphCell(U'.'), 27);
  EXPECT_EQ(glyphCell(U':'), 29);
  EXPECT_EQ(glyphCell(U' '), 28);
  EXPECT_EQ(glyphCell(U'S'), 60);
}

TEST(GlyphMapTest, NoSignHasTwoCells) {
  std::set<char32_t> seen;
  for (char32_t sign : kOrangeCells) {
    // Zero marks a cell without a sign and may occur many times, so it is left out of the
    // duplicate check.
    if (sign == 0) continue;
    EXPECT_TRUE(seen.insert(sign).second) << "U+" << std::hex << static_cast<unsigned>(sign);
  }
}

TEST(GlyphMapTest, EveryLabelOfTheClientHasACellForEachSign) {
  const std::vector<std::string_view> labels = {
      "JOGADA",
      "PRETAS",
      "BRANCAS",
      "A LIGAR AO SERVIDOR...",
      "OPÇÕES",
      "NÍVEL",
      "TABULEIRO",
      "CENÁRIO",
      "TEMPLO",
      "UNIVERSO",
      "TEMPO POR JOGADA",
      "MINUTOS",
      "SEGUNDOS",
      "VOLTAR",
      "CONFIRMAR",
      "SAIR",
      "DESISTIR",
      "VOLTAR AO JOGO",
      "COMPUTADOR",
      "HUMANO",
      "CONTRA",
      "KOMI",
      "DAME",
      "CAPTURAS",
      "TERRITÓRIO",
      "TOTAL",
      "JOGADAS",
      "NÍVEIS DO COMPUTADOR",
      "9 X 9",
      "19 X 19",
      "PASSAR",
      "DESFAZER",
      "CONTAR",
      "REVER",
      "ÁGUA À VISTA, ÂNIMO! GANHÃO? É JÁ: Ê, Ô, Õ, Ú (1/2) + 3 - 4 'OLÁ' 50%",
      "«KORVO» · UM JOGO DE GO EM TRÊS DIMENSÕES · BOA SORTE E BOM JOGO!",
      "Tempo esgotado: passa",
      "Time is up: pass",
      "Brancas ganham por 6.5; água à vista, âmago, lã, ação, café, pêra, aí, avó, avô, põe, açúcar",
      "xyz jkq = <> *",
  };
  for (std::string_view label : labels) {
    // A sign takes at least one byte, so the byte length is always room enough: NÍVEL has 6 bytes
    // but fills 5 cells.
    std::vector<uint8_t> codes(label.size());
    const int count = toGlyphs(label, codes.data());
    // A refused label gives -1, which fails here and leaves the loop below with nothing to do.
    EXPECT_GT(count, 0) << label;
    for (int i = 0; i < count; ++i) EXPECT_LT(codes[static_cast<size_t>(i)], kOrangeCellCount);
  }
}

TEST(GlyphMapTest, UnknownOrMalformedTextIsRefused) {
  struct Case {
    std::string_view text;
    const char* why;
  };
  // One bad sign refuses the whole text: PASSAÑ fails although its first five letters have cells.
  // 0xC3 opens a two-byte sequence, and "(" is no continuation byte.
  const Case cases[] = {
      {"PASSAÑ", "a letter the labels never need"},
      {"ÑO", "a capital the labels never need"},
      {"\xC3", "a sequence cut short"},
      {"\xC3(", "a continuation byte missing"},
      {"\xFF", "not a UTF-8 lead byte"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> codes(c.text.size() + 1);
    EXPECT_EQ(toGlyphs(c.text, codes.data()), -1) << c.why;
  }
}

TEST(GlyphMapTest, TwoByteSignsDecodeToTheirOwnCells) {
  uint8_t codes[8] = {};
  // The text is three bytes long; a decoder that went byte by byte would not give 2.
  ASSERT_EQ(toGlyphs("ÇA", codes), 2);
  EXPECT_EQ(codes[0], glyphCell(U'Ç'));
  EXPECT_EQ(codes[1], glyphCell(U'A'));
}

}  // namespace
}  // namespace korvo::render
