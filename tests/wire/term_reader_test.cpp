// Reading terms from a stream: each kind of term, layout between terms,
// end of input, read errors with the resumption after them, and the bounds.

#include <gtest/gtest.h>

#include <string>

#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo::wire {
namespace {

// Every read until the end of the input, in quoted form, "ERR" for a read
// error and "EOF" for the end, separated by " ; ".
std::string readAll(const std::string& input) {
  StringSource source(input);
  TermReader reader(source);
  std::string out;
  // The guard turns a reader that never reports the end into a failed comparison instead of a
  // hang. The inputs here need far fewer than 50 reads.
  for (int guard = 0; guard < 50; ++guard) {
    ReadResult r = reader.read();
    // Added before the end is tested, so EOF gets its separator too, while an empty input gives
    // just "EOF".
    if (!out.empty()) out += " ; ";
    // Must come before the ok test: the end also counts as ok and carries the atom end_of_file,
    // which would otherwise be written out like a term.
    if (r.endOfInput) return out + "EOF";
    out += r.ok ? writeQuoted(r.term) : "ERR";
  }
  return out + " ; (no end)";
}

// The input is a std::string so that a case can hold NUL bytes, and the name becomes part of the
// test's name, where gtest takes only letters, digits and underscores and wants no duplicates.
struct ReadCase {
  const char* name;
  std::string input;
  std::string reads;
};

class ReaderTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReaderTable, Reads) { EXPECT_EQ(readAll(GetParam().input), GetParam().reads); }

std::string caseName(const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; }

// A faulty term costs exactly one ERR, however much of it is left when the fault is found: reading
// goes on after its full stop, and the closing "ok." of many cases proves it. Variables come out
// renumbered by writeQuoted, term by term, so X and _ both show as _1 while _12 keeps its number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReaderTable,
    ::testing::Values(
        ReadCase{"Integers", "42. -7. 007. -0.", "42 ; -7 ; 7 ; 0 ; EOF"},
        ReadCase{"Floats", "9.0. -2.5. 1.0e10. 2.5E-3.", "9.0 ; -2.5 ; 10000000000.0 ; 0.0025 ; EOF"},
        ReadCase{"FloatNeedsItsPoint", "9e0. f(1,9e0). ok.", "ERR ; ERR ; ok ; EOF"},
        ReadCase{"Atoms", "hastalavista. 'Hello world'. [] . [ ]. '[]'. '{}'. '+'.",
                 "hastalavista ; 'Hello world' ; [] ; [] ; [] ; '{}' ; '+' ; EOF"},
        // Operators, signs and braces are no atoms of the protocol.
        ReadCase{"SignsAreReadErrors", "{}. !. ;. + . f(+). f(a,-). ok.",
                 "ERR ; ERR ; ERR ; ERR ; ERR ; ERR ; ok ; EOF"},
        ReadCase{"QuotedNeedsNoQuotes", "'abc'.", "abc ; EOF"},
        ReadCase{"Variables", "X. _. _12.", "_1 ; _1 ; _12 ; EOF"},
        ReadCase{"Lists", "[a]. [1,[2,3],[]]. [[0,1],[2,0]].", "[a] ; [1,[2,3],[]] ; [[0,1],[2,0]] ; EOF"},
        ReadCase{"ListTailsAreReadErrors", "[a|[b,c]]. [a,b|c]. f([1|X]). ok.", "ERR ; ERR ; ERR ; ok ; EOF"},
        ReadCase{"Compounds",
                 "servidor_marca([[1]],1,1). f(g(h(x))). 'A b'(1). '+'(1,2). +(1,2). [](a). - (1).",
                 "servidor_marca([[1]],1,1) ; f(g(h(x))) ; 'A b'(1) ; '+'(1,2) ; ERR ; [](a) ; ERR ; EOF"},
        ReadCase{"LayoutInsideTerms", "f( a ,\n\tb ) .", "f(a,b) ; EOF"},
        // No comments: the reader resumes at each full stop.
        ReadCase{"CommentsAreReadErrors", "% first\nf(a). f(a, /* x. */ b). ok.",
                 "ERR ; ERR ; ERR ; ok ; EOF"}),
    caseName);

// Inputs with NUL bytes pass their length, since a std::string built from the bare literal would
// stop at the first NUL. 45 is the 44 bytes written plus the literal's own closing NUL; 39 leaves
// that one out. A dot ends a term only before layout or the end of input, so "a.b." is one faulty
// term, and in "a.%c\nb. c." the skipping runs on to the dot after b.
INSTANTIATE_TEST_SUITE_P(
    Stream, ReaderTable,
    ::testing::Values(
        ReadCase{"ClientFraming", std::string("servidor_inicializa(3,2,9).\n\0hastalavista.\n\0", 45),
                 "servidor_inicializa(3,2,9) ; hastalavista ; EOF"},
        ReadCase{"SeveralOnOneLine", "a. b.\tc.\n", "a ; b ; c ; EOF"},
        ReadCase{"FinalNewline", "a.\n", "a ; EOF"}, ReadCase{"FullStopAtEnd", "a.", "a ; EOF"},
        ReadCase{"EmptyInput", "", "EOF"}, ReadCase{"OnlyLayout", std::string(" \n\0\t\r\f\v", 7), "EOF"},
        ReadCase{"NoFullStopAtEnd", "a", "ERR ; EOF"}, ReadCase{"HalfTermAtEnd", "foo(a,", "ERR ; EOF"},
        ReadCase{"DotWithoutLayout", "a.b.", "ERR ; EOF"},
        ReadCase{"DotBeforePercentEndsNothing", "a.%c\nb. c.", "ERR ; c ; EOF"},
        // A full stop straight after a stray sign still ends the faulty term,
        // so the next request is served.
        ReadCase{"FullStopAfterASign", std::string("-.\n\0servidor_inicializa(3,2,9).\n\0#. ok.", 39),
                 "ERR ; servidor_inicializa(3,2,9) ; ERR ; ok ; EOF"}),
    caseName);

// Skipping to the full stop follows the quoting: the dot in 'x. y' does not end the term. An open
// quote gives up at a line feed, so "'x" and "Enviado: baby'." are two errors, and without a line
// feed it takes the rest of the input, "ok." included. A backslash before the line feed continues
// the quoted atom, and neither byte becomes part of the name.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReaderTable,
    ::testing::Values(ReadCase{"UnclosedParenThenGood", "foo(a.\nservidor_inicializa(1,6,19).\n",
                               "ERR ; servidor_inicializa(1,6,19) ; EOF"},
                      ReadCase{"UnbalancedBrackets", "f(a]. [a). f(a)). ok.", "ERR ; ERR ; ERR ; ok ; EOF"},
                      ReadCase{"Operators", "a+b. - 1. a :- b. -a. ok.", "ERR ; ERR ; ERR ; ERR ; ok ; EOF"},
                      ReadCase{"EmptyArguments", "f(). f(a,). [a,]. ok.", "ERR ; ERR ; ERR ; ok ; EOF"},
                      ReadCase{"SpaceBeforeParen", "f (a). ok.", "ERR ; ok ; EOF"},
                      ReadCase{"StringsAndBraces", "\"ab\". {a}. `x`. ok.", "ERR ; ERR ; ERR ; ok ; EOF"},
                      ReadCase{"SkipHonoursQuotes", "f(+ a, 'x. y'). ok.", "ERR ; ok ; EOF"},
                      ReadCase{"ErrorTokenThenResume", "f(\x01). ok.", "ERR ; ok ; EOF"},
                      ReadCase{"UnterminatedQuoteRunsToEnd", "f('abc). ok.", "ERR ; EOF"},
                      // A quote left open ends its term at the line feed: the next
                      // line's request is served.
                      ReadCase{"StrayQuoteEndsAtTheLineFeed",
                               "hello world's end.\nservidor_inicializa(1,1,9).\n'x\nEnviado: baby'.\nok.\n",
                               "ERR ; servidor_inicializa(1,1,9) ; ERR ; ERR ; ok ; EOF"},
                      ReadCase{"QuotedLinesStayWithEscapes", "'a\\nb'. 'c\\\nd'.\n", "'a\\nb' ; cd ; EOF"},
                      ReadCase{"TwoTermsWithoutFullStop", "a b. ok.", "ERR ; ok ; EOF"}),
    caseName);

// Positions count bytes from the start of the stream, not of the term: the "b" is at offset 4
// within f(a b) but at 8 in the whole input, after the four bytes of "ok. ".
TEST(Reader, ErrorReportsMessageAndPosition) {
  StringSource source("ok. f(a b).");
  TermReader reader(source);
  EXPECT_TRUE(reader.read().ok);
  ReadResult r = reader.read();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(r.position, 8u);  // the "b"
}

// The end is a lasting state: asking again must neither fail nor block, and gives the same result
// each time.
TEST(Reader, EndOfInputRepeats) {
  StringSource source("a.");
  TermReader reader(source);
  EXPECT_TRUE(reader.read().ok);
  for (int i = 0; i < 3; ++i) {
    ReadResult r = reader.read();
    EXPECT_TRUE(r.ok && r.endOfInput);
    EXPECT_TRUE(r.term.isAtom("end_of_file"));
  }
}

TEST(Reader, TermKindsAndValues) {
  // Covers what the reader converts on the way: a doubled quote stands for one, leading zeros go,
  // and digits beyond 64 bits are kept as text. The variable keeps its name V, as renumbering
  // happens only when a term is written.
  StringSource source("f(-12, 2.5, 'it''s', V, [x], 123456789012345678901234567890, -00042).");
  TermReader reader(source);
  ReadResult r = reader.read();
  ASSERT_TRUE(r.ok);
  Term expected = Term::makeCompound(
      "f", {Term::makeInteger(-12), Term::makeFloat(2.5), Term::makeAtom("it's"), Term::makeVariable("V"),
            Term::makeList({Term::makeAtom("x")}), Term::makeBigInteger("123456789012345678901234567890"),
            Term::makeInteger(-42)});
  EXPECT_EQ(r.term, expected);
}

// An empty list has no kind of its own, so code that walks lists has to check for this atom as
// well.
TEST(Reader, EmptyListIsTheAtom) {
  StringSource source("[].");
  TermReader reader(source);
  ReadResult r = reader.read();
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.term.kind, TermKind::Atom);
  EXPECT_EQ(r.term.name, "[]");
}

TEST(Reader, BigIntegersKeepTheirDigits) {
  // The first two lie one past either end of int64_t, where a plain conversion would overflow.
  for (std::string digits :
       {"9223372036854775808", "-9223372036854775809", "100000000000000000000000000000000000001"}) {
    SCOPED_TRACE(digits);
    EXPECT_EQ(readAll("f(" + digits + ")."), "f(" + digits + ") ; EOF");
  }
  // Zeros are dropped before the size is judged. The first number is then exactly the lowest
  // int64_t, and the second is plain 1 although its text is longer than any int64_t.
  EXPECT_EQ(readAll("-0009223372036854775808. 00000000000000000000000000001."),
            "-9223372036854775808 ; 1 ; EOF");
}

// Depth 2 with "[" and "]" gives "[[x]]". The depth counts the brackets, not the x inside.
std::string nested(int depth, const std::string& open, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += "x";
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(Reader, NestingBound) {
  // Exactly kMaxTermDepth brackets are still accepted, so the atom inside does not count as a
  // level. The expected term is built from the inside out, one list around the last.
  EXPECT_EQ(readAll(nested(kMaxTermDepth, "[", "]") + ". ok."), writeQuoted([] {
                                                                  Term t = Term::makeAtom("x");
                                                                  for (int i = 0; i < kMaxTermDepth; ++i)
                                                                    t = Term::makeList({t});
                                                                  return t;
                                                                }()) +
                                                                    " ; ok ; EOF");
  // One level more fails the whole term, for lists and compounds alike, and the skipping still
  // finds its full stop.
  EXPECT_EQ(readAll(nested(kMaxTermDepth + 1, "[", "]") + ". ok."), "ERR ; ok ; EOF");
  EXPECT_EQ(readAll(nested(kMaxTermDepth + 1, "f(", ")") + ". ok."), "ERR ; ok ; EOF");
  // Far deeper than the bound: nothing is built past it.
  EXPECT_EQ(readAll(nested(100000, "[", "]") + ". ok."), "ERR ; ok ; EOF");
}

TEST(Reader, PartBound) {
  // Three parts of "a" give "[a,a,a]"; the comma goes before every part but the first.
  auto repeated = [](size_t n, const std::string& part) {
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + part;
    return s + "]";
  };
  // The whole term counts: the list and its elements.
  EXPECT_EQ(readAll(repeated(kMaxTermParts - 1, "a") + ". ok.").substr(0, 4), "[a,a");
  // As many elements as the bound allows, plus the list holding them, is one part too many. With a
  // bound of 5, four elements would pass and five fail.
  EXPECT_EQ(readAll(repeated(kMaxTermParts, "a") + ". ok."), "ERR ; ok ; EOF");
  struct Case {
    const char* name;
    std::string text;
  };
  // Shapes that take many parts for few bytes, on the fast path for plain
  // lists and on the general one.
  const Case cases[] = {
      {"NestedLists", repeated(2000, std::string(200, '[') + std::string(200, ']'))},
      {"Compounds", repeated(40000, "f(a)")},
      {"Integers", repeated(40000, "1")},
      {"SpacedIntegers", repeated(40000, " 1")},
      {"RowsOfOne", repeated(40000, "[1]")},
  };
  // The leanest shape, 40000 integers in one list, makes 40001 parts, so the counts above must
  // grow if kMaxTermParts is ever raised beyond 40000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readAll(c.text + ". ok."), "ERR ; ok ; EOF");
  }
}

TEST(Reader, TextBoundDropsTheRestAndResumes) {
  struct Case {
    const char* name;
    std::string body;
  };
  // The parenthesis is never closed, so only the size of the text can stop the reader before it
  // meets the fault.
  std::string elements = "f(";
  while (elements.size() <= kMaxTermBytes) elements += "1,";
  Case cases[] = {
      {"ManyElements", elements},
      {"LongName", std::string(kMaxTermBytes + 10, 'a')},
      {"LongQuoted", "'" + std::string(kMaxTermBytes + 10, 'q') + "'"},
      {"LongLayout", "f(" + std::string(kMaxTermBytes + 10, ' ') + "a)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The words " more text." belong to the oversized term: its full stop is where reading
    // resumes, so there is one ERR and not a second one for them.
    EXPECT_EQ(readAll(c.body + " more text. hastalavista.\n"), "ERR ; hastalavista ; EOF");
  }
}

TEST(Reader, TermJustUnderTheTextBoundIsRead) {
  std::string name = "a" + std::string(kMaxTermBytes - 2, 'b');  // with the full stop: the bound
  // The line feed is byte kMaxTermBytes + 1, so this also shows that the layout after a full stop
  // is not charged to the term.
  StringSource source(name + ".\n");
  TermReader reader(source);
  ReadResult r = reader.read();
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.term.name.size(), kMaxTermBytes - 1);
}

TEST(Reader, ReusedBufferGivesWhatAFreshReadGives) {
  // Shapes change from one term to the next so that every kind of term
  // lands in storage another kind left behind.
  const std::string stream =
      "[[0,1],[2,0]]. [[1,12345678901234567890123],[x,'A b']]. [[0,1],[2,0]]. "
      "f([1,2],g(h)). [f(1),[2.5]]. [[7,-3],[_,Y]]. [[0,1],[2,0],T]. [a,[b]]. "
      "[[0,1],[2 0]]. [[0,1],[2,0]]. [[-1,10],[100,9]]. [[1,1],[1,1]]. x. 42. [[0,1],[2,0]]. ";
  // Each reader has a source of its own, so both go through the same text in step and the results
  // can be compared read by read.
  StringSource freshSource(stream);
  StringSource reusedSource(stream);
  TermReader fresh(freshSource);
  TermReader reused(reusedSource);
  ReadBuffer buffer;
  // The stream holds 15 terms, the ninth of them faulty, and the end comes as the sixteenth read,
  // so 20 rounds are enough to reach the break.
  for (int i = 0; i < 20; ++i) {
    ReadResult expected = fresh.read();
    reused.read(buffer);
    SCOPED_TRACE(i);
    ASSERT_EQ(buffer.ok(), expected.ok);
    EXPECT_EQ(buffer.endOfInput(), expected.endOfInput);
    // After an error only the flags and the position are compared; what the buffer's term holds
    // then is left open.
    if (expected.ok) {
      EXPECT_EQ(buffer.term(), expected.term);
    }
    EXPECT_EQ(buffer.position(), expected.position);
    if (expected.endOfInput) break;
  }
}

TEST(Reader, TakenTermIsWhole) {
  StringSource source("[[1,2],[3,4]]. [[5,6],[7,8]].");
  TermReader reader(source);
  ReadBuffer buffer;
  reader.read(buffer);
  // The taken term must own all its parts, because the next read fills the same buffer again.
  Term first = buffer.take();
  reader.read(buffer);
  EXPECT_EQ(writeQuoted(first), "[[1,2],[3,4]]");
  EXPECT_EQ(writeQuoted(buffer.term()), "[[5,6],[7,8]]");
}

// Hands out one byte per call, as a slow socket would.
class TrickleSource : public ByteSource {
 public:
  explicit TrickleSource(std::string text) : m_text(std::move(text)) {}
  // The cast keeps bytes from 0x80 up positive. With a signed char, 0xFF would come out as -1 and
  // look like the end of input.
  int next() override { return m_given < m_text.size() ? static_cast<uint8_t>(m_text[m_given++]) : -1; }
  size_t given() const { return m_given; }

 private:
  std::string m_text;
  size_t m_given = 0;
};

TEST(Reader, StopsAtTheEndOfEachRequest) {
  // The reply must go out before the next request arrives, so the reader
  // may not ask for bytes past the layout byte after a full stop.
  std::string first = "servidor_pontuacao([[0]],0).\n";
  TrickleSource source(first + std::string(1, '\0') + "hastalavista.\n");
  TermReader reader(source);
  ASSERT_TRUE(reader.read().ok);
  // The count includes the line feed, so the reader took that byte and left the NUL behind it. The
  // next read skips the NUL as layout.
  EXPECT_EQ(source.given(), first.size());
  ReadResult second = reader.read();
  EXPECT_TRUE(second.term.isAtom("hastalavista"));
  ASSERT_TRUE(reader.read().endOfInput);
}

}  // namespace
}  // namespace korvo::wire
