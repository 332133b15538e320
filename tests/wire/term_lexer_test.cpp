// Tokens of the term syntax: kinds, text, layout and error positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/term_lexer.h"

namespace korvo::wire {
namespace {

// Each token as kind:text, "|" between tokens; layout before a token as "_".
std::string lexAll(const std::string& input) {
  StringSource source(input);
  TermLexer lexer(source);
  std::string out;
  // Bounds the loop in case the lexer stops advancing. An input that gives no end of input within
  // 100 tokens has "|(no end)" at the end of its text, so it fails the comparison and doesn't
  // hang.
  for (int guard = 0; guard < 100; ++guard) {
    Token t = lexer.next();
    if (!out.empty()) out += "|";
    if (t.layoutBefore) out += "_";
    switch (t.kind) {
      case TokenKind::Name: out += "name:" + std::string(t.text); break;
      case TokenKind::QuotedName: out += "quoted:" + std::string(t.text); break;
      case TokenKind::Variable: out += "var:" + std::string(t.text); break;
      case TokenKind::Integer:
        // An integer beyond 64 bits has its digits in text, any other its value in integer.
        // Printing the value is what turns "007" into 7.
        out += "int:" + (t.bigInteger ? std::string(t.text) : std::to_string(t.integer));
        break;
      // std::to_string prints six decimals, so 2.5 appears as 2.500000.
      case TokenKind::Float: out += "float:" + std::to_string(t.real); break;
      case TokenKind::OpenParen: out += "("; break;
      case TokenKind::CloseParen: out += ")"; break;
      case TokenKind::OpenBracket: out += "["; break;
      case TokenKind::CloseBracket: out += "]"; break;
      case TokenKind::Comma: out += ","; break;
      case TokenKind::End: out += "END"; break;
      case TokenKind::EndOfInput: out += "EOF"; return out;
      // Positions count bytes from 0: the '%' in "a % b" gives error@2.
      case TokenKind::Error: out += "error@" + std::to_string(t.position); break;
    }
  }
  return out + "|(no end)";
}

struct LexCase {
  const char* name;
  std::string input;
  // In the form lexAll gives. Where input or tokens contain a NUL, the string is built with its
  // length, as in the 13 bytes of "quoted:\0A|EOF", because a plain literal would be cut there.
  std::string tokens;
};

class LexerTable : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerTable, Tokens) { EXPECT_EQ(lexAll(GetParam().input), GetParam().tokens); }

// An error is a token like any other, and lexing goes on after it. A malformed number gives one
// error at its start and the remaining letters become a name: "12ab" is error@0 and then ab. A '.'
// is a full stop only before layout or the end of input, so "5.a" has an error at 1, while in
// "=.." the first dot is an error and the second ends the term. Faulty quoted text is skipped up
// to its closing quote, a raw line feed or the end of input, and counts as one error at the
// opening quote.
INSTANTIATE_TEST_SUITE_P(
    Tokens, LexerTable,
    ::testing::Values(LexCase{"Compound", "f(a,B)", "name:f|(|name:a|,|var:B|)|EOF"},
                      LexCase{"LayoutBeforeParen", "f (a)", "name:f|_(|name:a|)|EOF"},
                      LexCase{"NulIsLayout", std::string("a.\n\0b", 5), "name:a|END|_name:b|EOF"},
                      LexCase{"EveryLayoutByte", std::string(" \t\r\n\f\v\0x", 8), "_name:x|EOF"},
                      // No comments: each sign is a character where no term may stand.
                      LexCase{"PercentIsNoComment", "a % b", "name:a|_error@2|_name:b|EOF"},
                      LexCase{"SlashStarIsNoComment", "a/* b", "name:a|error@1|error@2|_name:b|EOF"},
                      LexCase{"Integers", "0 007 42 -3", "int:0|_int:7|_int:42|_int:-3|EOF"},
                      LexCase{"MinusThenSpace", "- 3", "error@0|_int:3|EOF"},
                      LexCase{"Int64Limits", "9223372036854775807 -9223372036854775808",
                              "int:9223372036854775807|_int:-9223372036854775808|EOF"},
                      LexCase{"BeyondInt64", "9223372036854775808 -000123456789012345678901",
                              "int:9223372036854775808|_int:-123456789012345678901|EOF"},
                      LexCase{"Floats", "2.5 1.0e3 1.5E-2 -0.5",
                              "float:2.500000|_float:1000.000000|_float:0.015000|_float:-0.500000|EOF"},
                      LexCase{"ExponentWithoutPoint", "1e3", "error@0|name:e3|EOF"},
                      LexCase{"IntegerThenFullStop", "5.\n", "int:5|END|EOF"},
                      LexCase{"IntegerThenDotName", "5.a", "int:5|error@1|name:a|EOF"},
                      LexCase{"BadExponent", "1.0e+x", "error@0|name:x|EOF"},
                      LexCase{"LettersAfterNumber", "12ab", "error@0|name:ab|EOF"},
                      LexCase{"FloatOverflow", "1.0e400", "error@0|EOF"},
                      LexCase{"Names", "servidor_marca aB_9", "name:servidor_marca|_name:aB_9|EOF"},
                      LexCase{"Variables", "X _ _x Abc", "var:X|_var:_|_var:_x|_var:Abc|EOF"},
                      LexCase{"QuotedEscapes", R"('a\'b''c\\\n\x41\')", "quoted:a'b'c\\\nA|EOF"},
                      LexCase{"QuotedOctal", R"('\0\\101\')", std::string("quoted:\0A|EOF", 13)},
                      LexCase{"OctalWithoutClose", R"('\101' c)", "error@0|_name:c|EOF"},
                      LexCase{"QuotedLineContinues", "'ab\\\ncd'", "quoted:abcd|EOF"},
                      LexCase{"QuotedCodePoint", R"('\xe9\')", "quoted:\xc3\xa9|EOF"},
                      LexCase{"BadEscape", R"('a\qb' c)", "error@0|_name:c|EOF"},
                      LexCase{"HexWithoutClose", R"('\x41' c)", "error@0|_name:c|EOF"},
                      LexCase{"UnterminatedQuote", "'abc. d.", "error@0|EOF"},
                      // A raw line feed ends quoted text with an error; the next line
                      // is lexed afresh. Escapes and continuations keep their meaning.
                      LexCase{"LineFeedEndsQuoted", "'abc. d.\ne. 'x", "error@0|name:e|END|error@12|EOF"},
                      LexCase{"LineFeedEscapesStay", "'a\\n\\\nb'\nc", "quoted:a\nb|_name:c|EOF"},
                      // A double quote is one stray character; the full stop inside ends
                      // the faulty term.
                      LexCase{"DoubleQuoted", "\"a. b\" c", "error@0|name:a|END|name:b|error@5|_name:c|EOF"},
                      // Operators and signs, one character each, so that a full stop
                      // straight after one still ends the term.
                      LexCase{"Signs", "+ :- ! ; ` {} | =..",
                              "error@0|_error@2|error@3|_error@5|_error@7|_error@9|_error@11|error@12|_error@"
                              "14|_error@16|error@17|END|EOF"},
                      LexCase{"FullStopAfterASign", "+.\nb", "error@0|END|name:b|EOF"},
                      LexCase{"FullStopKinds", "a.\tb. c.", "name:a|END|name:b|END|name:c|END|EOF"},
                      LexCase{"DotBeforePercent", "a.%", "name:a|error@1|error@2|EOF"},
                      LexCase{"StrayBytes", "a \x01 \xff", "name:a|_error@2|_error@4|EOF"}),
    [](const ::testing::TestParamInfo<LexCase>& info) { return std::string(info.param.name); });

TEST(Lexer, PositionsCountFromStreamStartAcrossRefills) {
  // Long enough to make the lexer refill its input, which must not restart the count.
  std::string input(10000, ' ');
  input += "X";
  StringSource source(input);
  TermLexer lexer(source);
  Token t = lexer.next();
  EXPECT_EQ(t.kind, TokenKind::Variable);
  EXPECT_EQ(t.position, 10000u);
}

TEST(Lexer, LongTokenIsCutAtBoundAndDiscarded) {
  // 100 bytes over the bound, so that part of the name is still unread when the error is raised
  // and has to be skipped.
  std::string input(kMaxTermBytes + 100, 'a');
  input += " b. c";
  StringSource source(input);
  TermLexer lexer(source);
  // Starts the count of bytes for a term; the bound applies from here.
  lexer.beginTerm();
  Token t = lexer.next();
  EXPECT_EQ(t.kind, TokenKind::Error);
  // The error is placed at the first byte past the bound, not at the start of the name, as it is
  // for a malformed number.
  EXPECT_EQ(t.position, kMaxTermBytes);
  Token b = lexer.next();
  // The rest of the long name yields no token of its own. Tokens after it keep their kind but lose
  // their text, so a caller can still look for the full stop that ends the term.
  EXPECT_EQ(b.kind, TokenKind::Name);
  EXPECT_EQ(b.text, "");  // dropped: the term is being skipped
  EXPECT_EQ(lexer.next().kind, TokenKind::End);
  // Needed after the full stop: it ends the skipping, so "c" has its text again.
  lexer.beginTerm();
  EXPECT_EQ(lexer.next().text, "c");
}

}  // namespace
}  // namespace korvo::wire
