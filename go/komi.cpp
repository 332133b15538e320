/*
 * Converts komi between text, real points and whole half points. Both readers refuse a value off
 * the half-point steps instead of rounding it, and neither calls komiInRange.
 */
#include "go/komi.h"

#include <cmath>

namespace korvo::go {

namespace {
// Far beyond any komi, so that reading never overflows.
constexpr int kLongestWhole = 6;
}  // namespace

std::string komiText(int halfPoints) {
  const int whole = komiWholePoints(halfPoints);
  // The remainder of a negative odd number is -1, so the test is against 0: -13 gives -6, then
  // ".5".
  const bool half = halfPoints % 2 != 0;
  // -0.5 has no whole point to carry its sign.
  std::string text = halfPoints < 0 && whole == 0 ? "-0" : std::to_string(whole);
  if (half) text += ".5";
  return text;
}

std::optional<int> readKomi(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  size_t digits = 0;
  int whole = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    // A seventh digit is refused, leading zeros included, so whole stays at most 999999 and its
    // double fits an int.
    if (digits == kLongestWhole) return std::nullopt;
    whole = whole * 10 + (text[digits] - '0');
    ++digits;
  }
  std::string_view fraction = text.substr(digits);
  bool half = false;
  if (!fraction.empty()) {
    if (fraction.front() != '.' && fraction.front() != ',') return std::nullopt;
    fraction.remove_prefix(1);
    // Trailing zeros say nothing: "6.50", "7.0".
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    // Nothing or a lone "5" may remain: "6.50" gives 13, "6." gives 12, and "6.25" is refused.
    if (fraction == "5") {
      half = true;
    } else if (!fraction.empty()) {
      return std::nullopt;
    }
    if (digits == 0 && !half && text.size() == 1) return std::nullopt;  // "." alone
  } else if (digits == 0) {
    return std::nullopt;
  }
  const int halfPoints = 2 * whole + (half ? 1 : 0);
  return negative ? -halfPoints : halfPoints;
}

std::optional<int> komiOfPoints(double points) {
  const double doubled = points * 2;
  // The bound must be tested before the cast, which is undefined for a double outside int.
  if (!std::isfinite(doubled) || std::fabs(doubled) > 1e6 || doubled != std::floor(doubled))
    return std::nullopt;
  return static_cast<int>(doubled);
}

}  // namespace korvo::go
