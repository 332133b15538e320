#pragma once
// A number as the protocol carries it: an integer of any length or an IEEE
// double. Capture counts, levels, sizes and komi are kept in this form so that
// a value sent by a client is stored, compared and added without loss.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvo {

class Numero {
 public:
  Numero() = default;
  static Numero inteiro(int64_t value);
  // Decimal digits with an optional leading '-'; no result for anything else.
  static std::optional<Numero> de_digitos(std::string_view text);
  static Numero real(double value);

  bool e_inteiro() const { return !m_real; }
  // The integer's value when it fits in 64 bits.
  std::optional<int64_t> como_int64() const;
  // The integer clamped into [lo, hi]; useful for coordinates, where any
  // value beyond the board behaves the same.
  int64_t limitado(int64_t lo, int64_t hi) const;
  // The value as a double (exact for floats, nearest for integers).
  double como_double() const;
  // Decimal digits of an integer ("-" first when negative).
  std::string digitos() const;

  friend Numero operator+(const Numero& a, const Numero& b);
  friend std::partial_ordering operator<=>(const Numero& a, const Numero& b);
  friend bool operator==(const Numero& a, const Numero& b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }

 private:
  bool m_real = false;
  double m_double = 0.0;
  // Integers: m_small when m_big is empty, else sign and magnitude digits.
  int64_t m_small = 0;
  bool m_negative = false;
  std::string m_big;
};

}  // namespace korvo
