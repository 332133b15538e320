// Lists of integers 0..255 held one byte per element: which lists the
// reader keeps that way, how they are written, compared, reused and
// turned back into terms.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/wire/read_one.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo::wire {
namespace {

Term integer(int64_t v) { return Term::makeInteger(v); }
Term list(std::vector<Term> elements) { return Term::makeList(std::move(elements)); }

// The values are kept as raw bytes in a string built from a range, so a 0 among them doesn't end
// it.
Term compact(std::initializer_list<unsigned char> values) {
  Term t;
  t.becomeCompactList(std::string(values.begin(), values.end()));
  return t;
}

// Which lists of a term are compact, as text: "c" for a compact list, "["
// and "]" around a list of terms, "." for anything else.
std::string shape(const Term& t) {
  // Has to come first, since a compact list would otherwise be described by its args, which don't
  // hold its values. An empty list read from text gives ".", as the EmptyRows case shows, so its
  // kind is neither List nor Compound.
  if (t.isCompactList()) return "c";
  if (t.kind != TermKind::List && t.kind != TermKind::Compound) return ".";
  std::string s = t.kind == TermKind::List ? "[" : "(";
  for (const Term& a : t.args) s += shape(a);
  return s + (t.kind == TermKind::List ? "]" : ")");
}

struct CompactCase {
  const char* name;
  std::string input;
  // The text expected from both writeQuoted and writePlain; it differs from the input where
  // leading zeros, a minus zero or layout are dropped.
  std::string written;  // both forms
  std::string shape;
};

// "[0,1,...]" of n values, digits and a few longer ones.
std::string longRow(int n) {
  std::string s = "[";
  // Values at i = 36, 73, 110 and 147 have three digits: 236, 223, 210 and 247. 200 + i % 50 is at
  // most 249, so the row still fits in bytes and can stay compact.
  for (int i = 0; i < n; ++i) s += (i > 0 ? "," : "") + std::to_string(i % 37 == 36 ? 200 + i % 50 : i % 10);
  return s + "]";
}

class CompactRead : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactRead, ShapeAndText) {
  Term t = readOne(GetParam().input);
  EXPECT_EQ(shape(t), GetParam().shape);
  EXPECT_EQ(writeQuoted(t), GetParam().written);
  EXPECT_EQ(writePlain(t), GetParam().written);
}

std::string caseName(const ::testing::TestParamInfo<CompactCase>& info) { return info.param.name; }

// One element that is not a plain integer in 0..255 turns its whole list into terms, even when it
// comes last. Each row decides for itself, which gives "[c[..]c]" for three rows with a negative
// number in the middle one. The form also depends on the spelling: "[-0,1]" and "[1, 2]" have
// values that would fit but are held as terms, while leading zeros, as in "[007,0255,00]", do no
// harm.
INSTANTIATE_TEST_SUITE_P(
    Lists, CompactRead,
    ::testing::Values(CompactCase{"Digits", "[0,1,9]", "[0,1,9]", "c"},
                      CompactCase{"UpToAByte", "[10,99,100,255,0]", "[10,99,100,255,0]", "c"},
                      CompactCase{"LeadingZeros", "[007,0255,00]", "[7,255,0]", "c"},
                      CompactCase{"Single", "[5]", "[5]", "c"},
                      CompactCase{"EightDigits", "[1,2,3,4,5,6,7,8]", "[1,2,3,4,5,6,7,8]", "c"},
                      CompactCase{"DigitsThenLonger", "[1,2,3,4,5,6,7,8,9,10,0,1,2,3,4,200,9]",
                                  "[1,2,3,4,5,6,7,8,9,10,0,1,2,3,4,200,9]", "c"},
                      CompactCase{"LongerThanAChunk", longRow(150), longRow(150), "c"},
                      CompactCase{"Above255", "[1,256]", "[1,256]", "[..]"},
                      CompactCase{"FarAbove255", "[2559,1]", "[2559,1]", "[..]"},
                      CompactCase{"Negative", "[1,-1]", "[1,-1]", "[..]"},
                      CompactCase{"MinusZero", "[-0,1]", "[0,1]", "[..]"},
                      CompactCase{"BigInteger", "[1,123456789012345678901234567]",
                                  "[1,123456789012345678901234567]", "[..]"},
                      CompactCase{"MixedWithAtom", "[1,a,2]", "[1,a,2]", "[...]"},
                      CompactCase{"MixedWithFloat", "[1,2.5]", "[1,2.5]", "[..]"},
                      CompactCase{"Board", "[[0,1],[2,0]]", "[[0,1],[2,0]]", "[cc]"},
                      CompactCase{"RowsOfOtherShapes", "[[1,2],[3,-4],[5,6]]", "[[1,2],[3,-4],[5,6]]",
                                  "[c[..]c]"},
                      CompactCase{"EmptyRows", "[[],[1],[]]", "[[],[1],[]]", "[.c.]"},
                      CompactCase{"Layout", "[1, 2]", "[1,2]", "[..]"},
                      CompactCase{"InCompound", "f([3,4],[300])", "f([3,4],[300])", "(c[.])"},
                      CompactCase{"AtomBeforeNumbers", "[a,2,300]", "[a,2,300]", "[...]"}),
    caseName);

TEST(CompactList, EqualsTheSameListOfTerms) {
  // Equality goes by value, not by form, and must hold with the compact list on either side and
  // when nested.
  const Term expanded = list({integer(0), integer(7), integer(255)});
  EXPECT_EQ(compact({0, 7, 255}), expanded);
  EXPECT_EQ(expanded, compact({0, 7, 255}));
  EXPECT_EQ(compact({1, 2}), compact({1, 2}));
  EXPECT_EQ(list({compact({1})}), list({list({integer(1)})}));
  EXPECT_EQ(readOne("[[1,2],[3,4]]"), list({list({integer(1), integer(2)}), list({integer(3), integer(4)})}));

  EXPECT_NE(compact({1, 2}), list({integer(1), integer(3)}));
  EXPECT_NE(compact({1, 2}), list({integer(1), integer(2), integer(3)}));
  EXPECT_NE(compact({1}), list({}));
  // A number of another kind is a different element, even when it has the same value as 1.0 does
  // here.
  EXPECT_NE(compact({1}), list({Term::makeFloat(1.0)}));
  EXPECT_NE(compact({1}), list({Term::makeBigInteger("1000000000000000000000")}));
  EXPECT_NE(compact({1, 2}), compact({1, 3}));
  // 97 is the code of 'a', so the single stored byte looks like the name "a". The comparison must
  // take the form into account and not just the bytes.
  EXPECT_NE(compact({97}), Term::makeCompound("a", {}));
  EXPECT_NE(compact({97}), Term::makeAtom("a"));
}

TEST(CompactList, ElementsAsTerms) {
  Term t = compact({0, 5, 255});
  ASSERT_EQ(t.elementCount(), 3u);
  EXPECT_EQ(t.element(0), integer(0));
  EXPECT_EQ(t.element(2), integer(255));
  // Works in place: afterwards args holds one Integer term per byte, and the text written is the
  // same as before.
  t.expandList();
  EXPECT_FALSE(t.isCompactList());
  EXPECT_EQ(t.args, (std::vector<Term>{integer(0), integer(5), integer(255)}));
  EXPECT_EQ(writeQuoted(t), "[0,5,255]");
  // Nothing else changes.
  Term f = Term::makeCompound("f", {integer(1)});
  f.expandList();
  EXPECT_EQ(f, Term::makeCompound("f", {integer(1)}));
  EXPECT_EQ(f.element(0), integer(1));
}

TEST(CompactList, BecomingAnotherKindDropsTheValues) {
  // List is included because going from a compact list to an ordinary one must also drop the bytes
  // and leave it with no elements.
  for (TermKind k : {TermKind::List, TermKind::Integer, TermKind::Float}) {
    Term t = compact({1, 2});
    t.become(k);
    EXPECT_FALSE(t.isCompactList());
    EXPECT_TRUE(t.name.empty());
    EXPECT_EQ(t.elementCount(), 0u);
  }
}

// One buffer read after read, through lists that change form each time,
// gives what a fresh read gives.
TEST(CompactList, ReusedBufferFollowsChangingForms) {
  // The order matters: neighbours switch the same position between compact rows, rows of terms,
  // empty lists, atoms and compounds, so values left over from the read before would show up. The
  // first input returns near the end, after all those forms.
  const std::string inputs[] = {
      "[[1,2],[3,4]]", "[[1,a],[2,300]]", "[[5,6],[7,8]]", "[1,2]",         "f(x)",    "[[9],[9]]",
      "[a,1,2]",       "[[1,2],[3]]",     "[[],[]]",       "[[1,2],[3,4]]", "[x,[1]]", "[[-1,2],[3,4]]",
  };
  // One stream for all inputs, so that a single reader and buffer go through them in turn.
  std::string all;
  for (const std::string& s : inputs) all += s + ".\n";
  StringSource source(all);
  TermReader reader(source);
  ReadBuffer buffer;
  for (const std::string& s : inputs) {
    reader.read(buffer);
    // Stops at the first failed read, because the terms after it would no longer line up with
    // their inputs.
    ASSERT_TRUE(buffer.ok()) << s;
    Term fresh = readOne(s);
    EXPECT_EQ(buffer.term(), fresh) << s;
    EXPECT_EQ(writeQuoted(buffer.term()), writeQuoted(fresh)) << s;
    // Checked apart from the two lines above, since both equality and the written text are the
    // same for either form.
    EXPECT_EQ(shape(buffer.term()), shape(fresh)) << s;
  }
}

}  // namespace
}  // namespace korvo::wire
