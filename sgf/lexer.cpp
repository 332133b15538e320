/*
 * Cuts the input into tokens in one forward pass over a view, so the text must outlive the lexer.
 * The position is the only state: next() skips white space, looks at one character and either
 * returns a mark or hands over to identifier() or value(), which start on their own first byte and
 * leave the position after what they took.
 */
#include "sgf/lexer.h"

namespace korvo::sgf {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

void Lexer::skipSpace() {
  while (m_pos < m_input.size() && isSpace(m_input[m_pos])) ++m_pos;
}

bool Lexer::skipToFirstGame() {
  for (size_t open = m_input.find('('); open != std::string_view::npos; open = m_input.find('(', open + 1)) {
    size_t p = open + 1;
    while (p < m_input.size() && isSpace(m_input[p])) ++p;
    if (p < m_input.size() && m_input[p] == ';') {
      // Stays on the parenthesis itself, so the following next() returns TreeOpen. In "(a(;" the
      // first one is passed over and the position becomes 2.
      m_pos = open;
      return true;
    }
  }
  m_pos = m_input.size();
  return false;
}

Token Lexer::next() {
  skipSpace();
  if (m_pos >= m_input.size()) return {TokenKind::End, {}, m_pos};
  const char c = m_input[m_pos];
  switch (c) {
    case '(': return {TokenKind::TreeOpen, {}, m_pos++};
    case ')': return {TokenKind::TreeClose, {}, m_pos++};
    case ';': return {TokenKind::NodeStart, {}, m_pos++};
    case '[': return value();
    default: break;
  }
  if (isUpper(c) || isLower(c)) return identifier();
  // The position does not move, so another call returns the same error; a caller looping until End
  // would never finish.
  return {TokenKind::Error, std::string(1, c), m_pos, LexFault::UnexpectedCharacter};
}

Token Lexer::identifier() {
  Token t{TokenKind::Identifier, {}, m_pos};
  size_t end = m_pos;
  bool lower = false;
  while (end < m_input.size() && (isUpper(m_input[end]) || isLower(m_input[end])))
    lower |= isLower(m_input[end++]);
  const std::string_view name = m_input.substr(m_pos, end - m_pos);
  m_pos = end;
  if (!lower) {
    t.text.assign(name);
    return t;
  }
  // Old long names (AddBlack) keep only their capitals.
  for (char c : name)
    if (isUpper(c)) t.text += c;
  // "black" has no capitals and ends here, with the position already past the name.
  if (t.text.empty()) return {TokenKind::Error, {}, t.offset, LexFault::NameWithoutCapitals};
  return t;
}

Token Lexer::value() {
  const size_t start = m_pos++;
  Token t{TokenKind::Value, {}, start};
  // Whole runs up to the next "]" or escape at a time.
  for (;;) {
    const size_t stop = m_input.find_first_of("]\\", m_pos);
    if (stop == std::string_view::npos) break;
    t.text.append(m_input.substr(m_pos, stop - m_pos));
    m_pos = stop + 1;
    if (m_input[stop] == ']') return t;
    // The backslash and the character after it are copied together, so an escaped "]" does not
    // close the value: [a\]b] gives a\]b.
    t.text += '\\';
    if (m_pos < m_input.size()) t.text += m_input[m_pos++];
  }
  // Nothing is left to read after an unclosed value, so the next token is End. The error points at
  // the opening bracket.
  m_pos = m_input.size();
  return {TokenKind::Error, {}, start, LexFault::UnclosedValue};
}

TextPosition positionOf(std::string_view input, size_t offset) {
  TextPosition at;
  for (size_t i = 0; i < offset && i < input.size(); ++i) {
    const char c = input[i];
    if (c == '\n' || c == '\r') {
      // A two-character break counts once.
      const char pair = c == '\n' ? '\r' : '\n';
      if (i + 1 < offset && i + 1 < input.size() && input[i + 1] == pair) ++i;
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

}  // namespace korvo::sgf
