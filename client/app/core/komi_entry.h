#pragma once
// The keys of a komi being typed on the game screen. GL-free.

#include <array>
#include <cstddef>
#include <string_view>

namespace korvo::app {

// The keys of a komi typed so far: a sign first, digits, one point.
class KomiEntry {
 public:
  static constexpr size_t kMostSigns = 5;  // "-49.5"

  // Takes a digit, '-' or '+' first, '.' or ',' once (not past
  // kMostSigns); Backspace or Delete takes the last sign back. False for
  // other keys.
  bool type(unsigned char key);
  bool typing() const { return m_count > 0; }
  std::string_view text() const { return std::string_view(m_signs.data(), m_count); }
  void clear() { m_count = 0; }

 private:
  std::array<char, kMostSigns> m_signs{};
  size_t m_count = 0;
};

}  // namespace korvo::app
