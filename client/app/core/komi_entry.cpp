/*
 * Edits a komi key by key in a fixed buffer; the return value says whether the key was taken, not
 * whether the text changed.
 */
#include "client/app/core/komi_entry.h"

namespace korvo::app {

namespace {
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDelete = 127;
}  // namespace

bool KomiEntry::type(unsigned char key) {
  if (key == kBackspace || key == kDelete) {
    if (m_count > 0) --m_count;
    return true;
  }
  const bool digit = key >= '0' && key <= '9';
  const bool sign = key == '-' || key == '+';
  const bool point = key == '.' || key == ',';
  if (!digit && !sign && !point) return false;
  // Full buffer, late sign or second point: the key is swallowed unstored, so "6.5" stays "6.5"
  // after a comma.
  if (m_count == m_signs.size() || (sign && m_count > 0) ||
      (point && text().find_first_of(".,") != std::string_view::npos))
    return true;
  m_signs[m_count++] = static_cast<char>(key);
  return true;
}

}  // namespace korvo::app
