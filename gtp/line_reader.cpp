/*
 * Cuts a byte stream into bounded lines: feed() queues them and next() hands them out in order.
 * Call next() until it returns nothing, as only that call empties the queue.
 */
#include "gtp/line_reader.h"

#include <algorithm>

namespace korvo::gtp {

void LineReader::feed(std::string_view bytes) {
  m_nulBytes += static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\0'));
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, lf);
    if (!m_dropping) {
      // m_partial never exceeds m_max, so this cannot wrap. With a bound of 4, "abcd" and its LF
      // form a normal line; "abcde" yields "abcd", too long.
      const size_t room = m_max - m_partial.size();
      m_partial.append(piece.substr(0, room));
      if (piece.size() > room) {
        m_ready.push_back(Line{std::move(m_partial), true});
        m_partial.clear();
        m_dropping = true;
      } else if (lf != std::string_view::npos) {
        m_ready.push_back(Line{std::move(m_partial), false});
        m_partial.clear();
      }
    }
    if (lf == std::string_view::npos) break;
    m_dropping = false;
    bytes.remove_prefix(lf + 1);
  }
}

std::optional<LineReader::Line> LineReader::next() {
  if (m_readyTaken == m_ready.size()) {
    m_ready.clear();
    m_readyTaken = 0;
    return std::nullopt;
  }
  return std::move(m_ready[m_readyTaken++]);
}

void LineReader::finish() {
  if (!m_dropping && !m_partial.empty()) m_ready.push_back(Line{std::move(m_partial), false});
  m_partial.clear();
}

}  // namespace korvo::gtp
