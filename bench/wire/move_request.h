#pragma once
// The request the server sees most, a 19 x 19 move to judge with the
// client's trailing NUL, and a source that repeats it without end.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "wire/term_source.h"

namespace korvo::bench {

constexpr int kSide = 19;

// A mid-game position: stones spread over the board.
inline int cellAt(int x, int y, int salt) { return ((x * 7 + y * 13 + salt) % 5) % 3; }

inline std::string boardText(int salt) {
  std::string s = "[";
  for (int y = 1; y <= kSide; ++y) {
    s += y > 1 ? ",[" : "[";
    for (int x = 1; x <= kSide; ++x) {
      if (x > 1) s += ",";
      s += static_cast<char>('0' + cellAt(x, y, salt));
    }
    s += "]";
  }
  return s + "]";
}

inline std::string validMoveRequest() {
  std::string request = "servidor_jogada_valida(" + boardText(0) + "," + boardText(1) + ",2,4,16,1,3).\n";
  request.push_back('\0');
  return request;
}

// The same request again and again, as from a client that never stops.
class RepeatingSource : public wire::ByteSource {
 public:
  explicit RepeatingSource(std::string text) : m_text(std::move(text)) {}
  int next() override {
    int c = static_cast<uint8_t>(m_text[m_pos]);
    m_pos = (m_pos + 1) % m_text.size();
    return c;
  }
  size_t read(uint8_t* out, size_t size) override {
    size_t n = std::min(size, m_text.size() - m_pos);
    std::memcpy(out, m_text.data() + m_pos, n);
    m_pos = (m_pos + n) % m_text.size();
    return n;
  }

 private:
  std::string m_text;
  size_t m_pos = 0;
};

}  // namespace korvo::bench
