/*
 * Checks a number that is either an integer of any length or a float: reading digits, adding,
 * comparing and converting. Integers are given and compared as decimal text, so the expected
 * values are not limited to 64 bits. The cases gather around the ends of the 64-bit range, where
 * values have to move into and out of the longer form without changing their meaning.
 */
#include "server/rules/number.h"

#include <gtest/gtest.h>

#include <compare>
#include <limits>
#include <string>

namespace korvo {
namespace {

// Text that is refused fails the calling test, which then goes on with a default number.
Numero de(const char* digitos) {
  auto n = Numero::de_digitos(digitos);
  if (!n) ADD_FAILURE() << "not a number: " << digitos;
  return n.value_or(Numero{});
}

TEST(Numero, ParsesDigitsOfAnyLength) {
  struct Caso {
    const char* texto;
    const char* digitos;  // nullptr: refused
    bool cabe;            // fits in 64 bits
  };
  // The value decides whether a number fits, not the length of its text: thirty characters that
  // are mostly leading zeros still give 12. The range is uneven, so 9223372036854775808 fits only
  // with a minus sign. Minus zero becomes plain 0, and a plus sign, a space or a decimal point is
  // refused.
  const Caso casos[] = {
      {"0", "0", true},
      {"-0", "0", true},
      {"007", "7", true},
      {"-0042", "-42", true},
      {"9223372036854775807", "9223372036854775807", true},
      {"9223372036854775808", "9223372036854775808", false},
      {"-9223372036854775808", "-9223372036854775808", true},
      {"-9223372036854775809", "-9223372036854775809", false},
      {"000000000000000000000000000012", "12", true},
      {"123456789012345678901234567890", "123456789012345678901234567890", false},
      {"", nullptr, false},
      {"-", nullptr, false},
      {"+5", nullptr, false},
      {"12a", nullptr, false},
      {"1.5", nullptr, false},
      {" 1", nullptr, false},
  };
  for (const Caso& c : casos) {
    auto n = Numero::de_digitos(c.texto);
    ASSERT_EQ(n.has_value(), c.digitos != nullptr) << c.texto;
    // A refusal that gets this far was expected, and there is no value to inspect.
    if (!n) continue;
    EXPECT_TRUE(n->e_inteiro());
    EXPECT_EQ(n->digitos(), c.digitos) << c.texto;
    EXPECT_EQ(n->como_int64().has_value(), c.cabe) << c.texto;
  }
}

TEST(Numero, AddsWithCarriesAndSignChanges) {
  struct Caso {
    const char* a;
    const char* b;
    const char* soma;
  };
  // The cases cover a sum just past either end of 64 bits, a carry through twenty nines, a borrow
  // that shortens 100000000000000000000 by a digit, signs decided by the larger magnitude, and
  // opposite values that cancel to 0.
  const Caso casos[] = {
      {"2", "3", "5"},
      {"9223372036854775807", "1", "9223372036854775808"},
      {"-9223372036854775808", "-1", "-9223372036854775809"},
      {"99999999999999999999", "1", "100000000000000000000"},
      {"18446744073709551615", "18446744073709551615", "36893488147419103230"},
      {"-100000000000000000000", "100000000000000000001", "1"},
      {"100000000000000000000", "-100000000000000000001", "-1"},
      {"123456789012345678901234567890", "-123456789012345678901234567890", "0"},
      {"100000000000000000000", "-1", "99999999999999999999"},
      {"-9223372036854775809", "10", "-9223372036854775799"},
      {"-5", "100000000000000000000", "99999999999999999995"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ((de(c.a) + de(c.b)).digitos(), c.soma) << c.a << " + " << c.b;
    // The swapped order has to give the same digits, which also tests a short number on either
    // side of a long one.
    EXPECT_EQ((de(c.b) + de(c.a)).digitos(), c.soma) << c.b << " + " << c.a;
  }
  // A sum that falls back into 64 bits is an ordinary integer again.
  EXPECT_EQ((de("-9223372036854775809") + de("10")).como_int64(), -9223372036854775799LL);
}

TEST(Numero, AddingAFloatGivesAFloat) {
  // 0.5 and 3.5 are exact in binary, so plain equality is enough.
  Numero s = Numero::inteiro(3) + Numero::real(0.5);
  EXPECT_FALSE(s.e_inteiro());
  EXPECT_EQ(s.como_double(), 3.5);
  EXPECT_EQ(s, Numero::real(3.5));
}

TEST(Numero, ComparesAcrossSizesAndFloats) {
  using std::partial_ordering;
  struct Caso {
    Numero a, b;
    partial_ordering esperado;
  };
  // 100000000000000000001 and 100000000000000000000 round to the same double, so long integers
  // have to be compared by their digits. Between negatives the longer magnitude is the smaller
  // number. NaN is unordered against an integer, which makes == false as well.
  const Caso casos[] = {
      {de("100000000000000000000"), Numero::inteiro(5), partial_ordering::greater},
      {de("-100000000000000000000"), Numero::inteiro(-5), partial_ordering::less},
      {de("-100000000000000000000"), de("100000000000000000000"), partial_ordering::less},
      {de("100000000000000000001"), de("100000000000000000000"), partial_ordering::greater},
      {de("-100000000000000000001"), de("-100000000000000000000"), partial_ordering::less},
      {de("100000000000000000000"), Numero::real(1e20), partial_ordering::equivalent},
      {de("100000000000000000000"), Numero::real(1e21), partial_ordering::less},
      {Numero::inteiro(9), Numero::real(9.0), partial_ordering::equivalent},
      {Numero::inteiro(9), Numero::real(9.5), partial_ordering::less},
      {Numero::inteiro(0), de("-0"), partial_ordering::equivalent},
      {Numero::real(std::numeric_limits<double>::quiet_NaN()), Numero::inteiro(1),
       partial_ordering::unordered},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.a <=> c.b, c.esperado) << c.a.como_double() << " vs " << c.b.como_double();
    EXPECT_EQ(c.a == c.b, c.esperado == partial_ordering::equivalent);
  }
}

TEST(Numero, ConversionsForCoordinatesAndSizes) {
  // A value too long for 64 bits still ends at the bound on its own side: 20 for the positive one,
  // 0 for the negative.
  EXPECT_EQ(de("100000000000000000000").limitado(0, 20), 20);
  EXPECT_EQ(de("-100000000000000000000").limitado(0, 20), 0);
  EXPECT_EQ(Numero::inteiro(7).limitado(0, 20), 7);
  EXPECT_EQ(Numero::inteiro(-3).limitado(0, 20), 0);
  EXPECT_DOUBLE_EQ(de("-123456789012345678901234567890").como_double(), -1.2345678901234568e29);
  // A float gives no 64-bit integer even when its value is whole, although 9 and 9.0 compare as
  // equivalent.
  EXPECT_FALSE(Numero::real(2.0).como_int64().has_value());
}

}  // namespace
}  // namespace korvo
