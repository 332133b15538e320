/*
 * Implements a number that is either a double or an integer of unlimited length. An integer sits
 * in m_small while it fits in 64 bits and otherwise becomes a sign and a digit string in m_big.
 * Parsing chooses the form, and a sum worked out on digit strings goes back through the parser, so
 * a non-empty m_big means the value lies outside the 64-bit range. Once one operand is a double,
 * addition and comparison work on doubles.
 */
#include "server/rules/number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvo {
namespace {

// Magnitude helpers on decimal strings without leading zeros.
int compare_magnitude(const std::string& a, const std::string& b) {
  // Without leading zeros the longer string is the larger number, and for equal lengths text order
  // is numeric order.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string add_magnitude(const std::string& a, const std::string& b) {
  std::string out;
  int carry = 0;
  // A leftover carry keeps the loop going past both strings: 99 + 1 builds "001", which is then
  // reversed to "100".
  for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    int s = da + db + carry;
    out.push_back(static_cast<char>('0' + s % 10));
    carry = s / 10;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

// a - b with |a| >= |b|.
std::string sub_magnitude(const std::string& a, const std::string& b) {
  std::string out;
  int borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // The borrow can make da negative, which borrows again: for 100 - 1 the digits come out as 9,
    // 9, 0, and the trailing 0 is dropped to leave 99.
    int da = a[a.size() - 1 - i] - '0' - borrow;
    int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    borrow = da < db ? 1 : 0;
    out.push_back(static_cast<char>('0' + da + borrow * 10 - db));
  }
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  std::reverse(out.begin(), out.end());
  return out;
}

struct Signed {
  bool negative;
  std::string magnitude;
};

Signed to_signed(const Numero& n) {
  // Working from text avoids negating the smallest 64-bit value, whose magnitude does not fit in
  // int64_t.
  std::string d = n.digitos();
  if (!d.empty() && d[0] == '-') return {true, d.substr(1)};
  return {false, d};
}

}  // namespace

Numero Numero::inteiro(int64_t value) {
  Numero n;
  n.m_small = value;
  return n;
}

Numero Numero::real(double value) {
  Numero n;
  n.m_real = true;
  n.m_double = value;
  return n;
}

std::optional<Numero> Numero::de_digitos(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
  // Up to 18 digits always fit in 64 bits.
  if (text.size() <= 18) {
    int64_t v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return inteiro(negative ? -v : v);
  }
  Numero n;
  n.m_negative = negative && text != "0";
  n.m_big = std::string(text);
  // Values that still fit in 64 bits take the fast form.
  static const std::string kMaxMagnitude = "9223372036854775807";
  static const std::string kMinMagnitude = "9223372036854775808";
  // The negative range reaches one further than the positive, so each sign has its own limit.
  int cmp = compare_magnitude(n.m_big, n.m_negative ? kMinMagnitude : kMaxMagnitude);
  if (cmp <= 0) {
    // This magnitude would overflow the loop below, which builds the value as a positive number
    // first.
    if (n.m_negative && cmp == 0) return inteiro(std::numeric_limits<int64_t>::min());
    int64_t v = 0;
    for (char c : n.m_big) v = v * 10 + (c - '0');
    return inteiro(n.m_negative ? -v : v);
  }
  return n;
}

std::optional<int64_t> Numero::como_int64() const {
  if (m_real || !m_big.empty()) return std::nullopt;
  return m_small;
}

int64_t Numero::limitado(int64_t lo, int64_t hi) const {
  if (m_real) return lo;
  // A value held as digits is beyond any 64-bit bound, so its sign alone picks the end.
  if (!m_big.empty()) return m_negative ? lo : hi;
  return std::clamp(m_small, lo, hi);
}

double Numero::como_double() const {
  if (m_real) return m_double;
  if (m_big.empty()) return static_cast<double>(m_small);
  double v = std::strtod(m_big.c_str(), nullptr);
  return m_negative ? -v : v;
}

std::string Numero::digitos() const {
  if (m_big.empty()) return std::to_string(m_small);
  return m_negative ? "-" + m_big : m_big;
}

Numero operator+(const Numero& a, const Numero& b) {
  if (a.m_real || b.m_real) return Numero::real(a.como_double() + b.como_double());
  if (a.m_big.empty() && b.m_big.empty()) {
    int64_t r;
    // On overflow the sum is redone on digits: 9223372036854775807 + 1 gives
    // "9223372036854775808".
    if (!__builtin_add_overflow(a.m_small, b.m_small, &r)) return Numero::inteiro(r);
  }
  Signed x = to_signed(a), y = to_signed(b);
  std::string text;
  if (x.negative == y.negative) {
    if (x.negative) text.push_back('-');
    text += add_magnitude(x.magnitude, y.magnitude);
  } else {
    int c = compare_magnitude(x.magnitude, y.magnitude);
    if (c == 0) return Numero::inteiro(0);
    const Signed& big = c > 0 ? x : y;
    const Signed& small = c > 0 ? y : x;
    if (big.negative) text.push_back('-');
    text += sub_magnitude(big.magnitude, small.magnitude);
  }
  // The text is always a valid number here, so a result exists; parsing also returns a sum that
  // fits again to the 64-bit form.
  return *Numero::de_digitos(text);
}

std::partial_ordering operator<=>(const Numero& a, const Numero& b) {
  // A NaN compares as unordered, so == is false even against itself. A large integer is rounded to
  // the nearest double before the comparison.
  if (a.m_real || b.m_real) return a.como_double() <=> b.como_double();
  if (a.m_big.empty() && b.m_big.empty()) return a.m_small <=> b.m_small;
  Signed x = to_signed(a), y = to_signed(b);
  if (x.negative != y.negative)
    return x.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  int c = compare_magnitude(x.magnitude, y.magnitude);
  // Of two negative numbers, the one with the larger magnitude is the smaller.
  if (x.negative) c = -c;
  return c < 0 ? std::partial_ordering::less
               : (c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent);
}

}  // namespace korvo
