// Writing terms: the quoted reply form, the plain log form, and quoted
// text reading back as the term it came from.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/wire/read_one.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo::wire {
namespace {

// Takes a C string, so a name with a NUL inside has to go through Term::makeAtom with a
// std::string of explicit length.
Term atom(const char* n) { return Term::makeAtom(n); }
Term integer(int64_t v) { return Term::makeInteger(v); }
Term list(std::vector<Term> v) { return Term::makeList(std::move(v)); }

struct WriteCase {
  const char* name;
  Term term;
  std::string quoted;
  std::string plain;
};

class WriterTable : public ::testing::TestWithParam<WriteCase> {};

// Both forms are checked on the same term, since they differ only in quoting and escapes: numbers,
// variables and brackets look alike in both.
TEST_P(WriterTable, BothForms) {
  EXPECT_EQ(writeQuoted(GetParam().term), GetParam().quoted);
  EXPECT_EQ(writePlain(GetParam().term), GetParam().plain);
}

std::string caseName(const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; }

// Floats get the fewest digits that give the same value back, which for 0.1 + 0.2 takes 17. The
// exponent form starts at 1.0e15 and below 0.0001. A digit follows the point even before an
// exponent, because the reader rejects forms such as 9e0. Infinities and NaN have no digits to
// read back, so QuotedFormReadsBack leaves them out.
INSTANTIATE_TEST_SUITE_P(
    Floats, WriterTable,
    ::testing::Values(
        WriteCase{"Half", Term::makeFloat(29.5), "29.5", "29.5"},
        WriteCase{"Whole", Term::makeFloat(6.0), "6.0", "6.0"},
        WriteCase{"Tenth", Term::makeFloat(0.1), "0.1", "0.1"},
        WriteCase{"ExponentFifteen", Term::makeFloat(1.0e15), "1.0e15", "1.0e15"},
        WriteCase{"ExponentFourteen", Term::makeFloat(1.0e14), "100000000000000.0", "100000000000000.0"},
        WriteCase{"SmallExponent", Term::makeFloat(1.0e-5), "1.0e-5", "1.0e-5"},
        WriteCase{"SmallFixed", Term::makeFloat(0.0001), "0.0001", "0.0001"},
        WriteCase{"Negative", Term::makeFloat(-2.5), "-2.5", "-2.5"},
        WriteCase{"DigitsAndExponent", Term::makeFloat(-1.5e-7), "-1.5e-7", "-1.5e-7"},
        WriteCase{"LongDigits", Term::makeFloat(0.1 + 0.2), "0.30000000000000004", "0.30000000000000004"},
        WriteCase{"ManyDigitsBig", Term::makeFloat(123456789012345678.0), "1.2345678901234568e17",
                  "1.2345678901234568e17"},
        WriteCase{"Zero", Term::makeFloat(0.0), "0.0", "0.0"},
        WriteCase{"NegativeZero", Term::makeFloat(-0.0), "-0.0", "-0.0"},
        WriteCase{"Infinity", Term::makeFloat(std::numeric_limits<double>::infinity()), "inf", "inf"},
        WriteCase{"MinusInfinity", Term::makeFloat(-std::numeric_limits<double>::infinity()), "-inf", "-inf"},
        WriteCase{"NotANumber", Term::makeFloat(std::nan("")), "nan", "nan"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Atoms, WriterTable,
    ::testing::Values(WriteCase{"Identifier", atom("servidor_inicializa_ok"), "servidor_inicializa_ok",
                                "servidor_inicializa_ok"},
                      WriteCase{"EmptyList", atom("[]"), "[]", "[]"},
                      WriteCase{"Spaces", atom("Hello world"), "'Hello world'", "Hello world"},
                      WriteCase{"Quote", atom("don't"), "'don\\'t'", "don't"},
                      WriteCase{"UpperFirst", atom("Abc"), "'Abc'", "Abc"},
                      WriteCase{"Empty", atom(""), "''", ""}, WriteCase{"Symbols", atom("+"), "'+'", "+"},
                      WriteCase{"Controls", atom("a\\b\n\t\x01"), "'a\\\\b\\n\\t\\x1\\'", "a\\b\n\t\x01"},
                      WriteCase{"Utf8", atom("ligação"), "'ligação'", "ligação"}),
    caseName);

// A compound without arguments is written as its bare name, since the reader rejects f().
// Unnumbered variables get numbers above the highest one in the term: with _7 present, both X
// become _8 and the two _ become _9 and _10. As _7 comes after the first X, the whole term has to
// be looked through before its first variable is written.
INSTANTIATE_TEST_SUITE_P(
    Structures, WriterTable,
    ::testing::Values(
        WriteCase{"BoardText", list({list({integer(0), integer(1)}), list({integer(2), integer(0)})}),
                  "[[0,1],[2,0]]", "[[0,1],[2,0]]"},
        WriteCase{"ValidMoveReply",
                  Term::makeCompound("servidor_jogada_valida",
                                     {list({list({integer(2)})}), list({list({integer(10), integer(19)})})}),
                  "servidor_jogada_valida([[2]],[[10,19]])", "servidor_jogada_valida([[2]],[[10,19]])"},
        WriteCase{"EmptyListValue", list({}), "[]", "[]"},
        WriteCase{"Integers",
                  list({integer(-1), integer(1234567890123), Term::makeBigInteger("-123456789012345678901")}),
                  "[-1,1234567890123,-123456789012345678901]", "[-1,1234567890123,-123456789012345678901]"},
        WriteCase{"QuotedFunctor", Term::makeCompound("Ab c", {atom("x y")}), "'Ab c'('x y')", "Ab c(x y)"},
        WriteCase{"NoArguments", Term::makeCompound("f", {}), "f", "f"},
        WriteCase{"PassReplyVariables",
                  Term::makeCompound("servidor_pede_jogada",
                                     {Term::makeVariable("_123"), Term::makeVariable("_124"), integer(2)}),
                  "servidor_pede_jogada(_123,_124,2)", "servidor_pede_jogada(_123,_124,2)"},
        WriteCase{"NamedVariables",
                  Term::makeCompound("f", {Term::makeVariable("X"), Term::makeVariable("_"),
                                           Term::makeVariable("X"), Term::makeVariable("_7"),
                                           Term::makeVariable("_")}),
                  "f(_8,_9,_8,_7,_10)", "f(_8,_9,_8,_7,_10)"}),
    caseName);

// Both functions add to the string and never clear it, so a log prefix can be put in first.
TEST(Writer, AppendsToWhatIsThere) {
  std::string out = "Enviado: ";
  appendPlain(out, atom("Erro de leitura"));
  EXPECT_EQ(out, "Enviado: Erro de leitura");
  out = "x";
  appendQuoted(out, atom("a b"));
  EXPECT_EQ(out, "x'a b'");
}

TEST(Writer, QuotedFormReadsBack) {
  // These are values at the edges of the format: the smallest and largest doubles, the lowest
  // int64_t, whose magnitude does not fit a positive one, and names that would be syntax without
  // quotes. The compound named [|] has to come out as a quoted name with arguments, since the
  // reader refuses list tails. Its variable is already called _5 because the writer would renumber
  // a name like X, and the term read back would then differ.
  const Term cases[] = {
      atom("don't \\ stop\n"),
      Term::makeAtom(std::string("nul\0in\x7f", 7)),
      atom("[|]"),
      atom("{}"),
      atom("end_of_file"),
      Term::makeFloat(1e-300),
      Term::makeFloat(4.9e-324),
      Term::makeFloat(1.7976931348623157e308),
      Term::makeFloat(-0.0),
      Term::makeFloat(100000000000000.0),
      Term::makeInteger(std::numeric_limits<int64_t>::min()),
      Term::makeBigInteger("99999999999999999999999999"),
      Term::makeCompound("+", {atom("-"), Term::makeCompound("[]", {atom("!")})}),
      Term::makeCompound("[|]", {atom("a"), Term::makeVariable("_5")}),
      list({atom("[]"), list({Term::makeFloat(0.5)})}),
  };
  for (const Term& t : cases) {
    std::string text = writeQuoted(t);
    // Shows the written text on failure, which tells whether the writer or the reader went wrong.
    SCOPED_TRACE(text);
    EXPECT_EQ(readOne(text), t);
  }
}

}  // namespace
}  // namespace korvo::wire
