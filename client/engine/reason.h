#pragma once
// Why something about an engine went wrong, in the client's two languages;
// the client shows the one it speaks.

#include <string>
#include <string_view>

namespace korvo::engine {

struct Reason {
  std::string portuguese;
  std::string english;

  bool empty() const { return portuguese.empty() && english.empty(); }
  // Text that reads the same in both (a command, an engine's own words).
  static Reason same(std::string_view text) { return {std::string(text), std::string(text)}; }
  friend Reason operator+(Reason a, const Reason& b) {
    a.portuguese += b.portuguese;
    a.english += b.english;
    return a;
  }
};

}  // namespace korvo::engine
