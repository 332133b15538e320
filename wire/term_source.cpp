/*
 * Gives the base source a bulk read of one byte built on next(), and a string source whose next()
 * and read() advance one shared position, so calls can be mixed.
 */
#include "wire/term_source.h"

#include <algorithm>
#include <cstring>

namespace korvo::wire {

size_t ByteSource::read(uint8_t* out, size_t size) {
  if (size == 0) return 0;
  int c = next();
  if (c < 0) return 0;
  out[0] = static_cast<uint8_t>(c);
  return 1;
}

int StringSource::next() {
  if (m_pos >= m_text.size()) return -1;
  return static_cast<uint8_t>(m_text[m_pos++]);
}

size_t StringSource::read(uint8_t* out, size_t size) {
  size_t n = std::min(size, m_text.size() - m_pos);
  if (n > 0) std::memcpy(out, m_text.data() + m_pos, n);
  m_pos += n;
  return n;
}

}  // namespace korvo::wire
