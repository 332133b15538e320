#include "wire/term_lexer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "wire/utf8.h"

namespace korvo::wire {

namespace {

enum : uint8_t {
  kDigit = 1,
  kLower = 2,
  kUpper = 4,  // and "_": starts a variable
  kLayout = 8,
  kAlnum = kDigit | kLower | kUpper,
};

constexpr std::array<uint8_t, 256> makeClasses() {
  std::array<uint8_t, 256> c{};
  for (int i = '0'; i <= '9'; ++i) c[i] = kDigit;
  for (int i = 'a'; i <= 'z'; ++i) c[i] = kLower;
  for (int i = 'A'; i <= 'Z'; ++i) c[i] = kUpper;
  c['_'] = kUpper;
  for (char s : std::string_view(" \t\r\n\f\v")) c[static_cast<uint8_t>(s)] = kLayout;
  c[0] = kLayout;  // the client sends a NUL after each request
  return c;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

bool is(int c, uint8_t cls) { return c >= 0 && (kClasses[static_cast<size_t>(c)] & cls) != 0; }

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void TermLexer::beginTerm() {
  m_counting = true;
  m_started = false;
  m_discarding = false;
  m_boundHit = false;
  updateLimit();
}

void TermLexer::setDiscarding(bool on) {
  m_discarding = on;
  if (on) m_counting = false;
  updateLimit();
}

void TermLexer::updateLimit() {
  m_limit = m_end;
  if (!m_counting || !m_started) return;
  uint64_t stop = m_termStart + kMaxTermBytes;
  if (stop < m_base + m_end) m_limit = stop > m_base + m_pos ? static_cast<size_t>(stop - m_base) : m_pos;
}

int TermLexer::slowPeek() {
  if (m_pos < m_end) {
    // The term's text has reached its bound: note it, and drop the rest
    // of the term instead of keeping it.
    m_boundHit = true;
    m_boundAt = offset();
    m_discarding = true;
    m_counting = false;
    m_limit = m_end;
    return m_buf[m_pos];
  }
  if (m_atEnd) return kEnd;
  m_base += m_end;
  m_pos = 0;
  m_end = m_source.read(m_buf.data(), m_buf.size());
  if (m_end == 0) {
    m_atEnd = true;
    m_limit = 0;
    return kEnd;
  }
  updateLimit();
  return m_pos < m_limit ? m_buf[m_pos] : slowPeek();
}

void TermLexer::skipLayout(bool& sawLayout) {
  while (is(peek(), kLayout)) {
    advance();
    sawLayout = true;
  }
}

void TermLexer::startTerm(uint64_t at) {
  if (m_counting && !m_started) {
    m_started = true;
    m_termStart = at;
    updateLimit();
  }
}

const Token& TermLexer::next() {
  m_tok.layoutBefore = false;
  m_tok.text = {};
  m_tok.integer = 0;
  m_tok.bigInteger = false;
  m_tok.endsTerm = false;
  lex();
  if (m_boundHit) {
    m_boundHit = false;
    // A full stop at the bound still ends its term: nothing more is read.
    if (m_tok.kind != TokenKind::End && m_tok.kind != TokenKind::EndOfInput) {
      m_tok.position = m_boundAt;
      m_tok.text = {};
      error("term text longer than 1 MiB");
    }
  }
  return m_tok;
}

void TermLexer::lex() {
  if (m_carry != 0) {
    // The dot after an integer was consumed with it.
    m_carry = 0;
    m_tok.position = m_carryAt;
    startTerm(m_tok.position);
    return lexDot();
  }
  skipLayout(m_tok.layoutBefore);
  int c = peek();
  m_tok.position = offset();
  startTerm(m_tok.position);
  if (c == kEnd) {
    m_tok.kind = TokenKind::EndOfInput;
    return;
  }
  m_text.clear();
  uint8_t cls = kClasses[static_cast<size_t>(c)];
  if (cls & kDigit) return lexNumber(false);
  if (cls & kLower) return lexName(TokenKind::Name);
  if (cls & kUpper) return lexName(TokenKind::Variable);
  advance();
  switch (c) {
    case '(': m_tok.kind = TokenKind::OpenParen; return;
    case ')': m_tok.kind = TokenKind::CloseParen; return;
    case '[': m_tok.kind = TokenKind::OpenBracket; return;
    case ']': m_tok.kind = TokenKind::CloseBracket; return;
    case ',': m_tok.kind = TokenKind::Comma; return;
    case '\'': return lexQuoted();
    case '-':
      if (is(peek(), kDigit)) return lexNumber(true);
      break;
    case '.': return lexDot();
    default: break;
  }
  // One character at a time, so that a full stop right after it still
  // ends the faulty term.
  error("operator or character where a term is expected");
}

void TermLexer::lexDot() {
  int c = peek();
  if (c != kEnd && !is(c, kLayout)) return error("operator or character where a term is expected");
  // The layout byte that ends the term belongs to it.
  if (c != kEnd) advance();
  m_tok.kind = TokenKind::End;
}

void TermLexer::lexName(TokenKind kind) {
  int c = peek();
  while (is(c, kAlnum)) {
    keep(static_cast<char>(c));
    advance();
    c = peek();
  }
  m_tok.kind = kind;
  m_tok.text = m_text;
}

void TermLexer::keepDigits(bool negative, uint64_t value) {
  if (m_discarding) return;
  if (negative) m_text.push_back('-');
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  m_text.append(buf, r.ptr);
}

void TermLexer::setInteger(bool negative, int significant, uint64_t value) {
  m_tok.kind = TokenKind::Integer;
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
  if (significant <= kFastDigits && value <= kMaxPositive + (negative ? 1 : 0)) {
    m_tok.integer = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
    return;
  }
  if (significant <= kFastDigits) keepDigits(negative, value);
  m_tok.bigInteger = true;
  m_tok.text = m_text;
}

void TermLexer::lexNumber(bool negative) {
  // Digits are counted into `value`; the text is kept only for a float or
  // an integer beyond 64 bits.
  uint64_t value = 0;
  int significant = 0;
  int c = peek();
  while (c == '0') {
    advance();
    c = peek();
  }
  while (is(c, kDigit)) {
    if (significant < kFastDigits) {
      value = value * 10 + static_cast<uint64_t>(c - '0');
    } else {
      if (significant == kFastDigits) keepDigits(negative, value);
      keep(static_cast<char>(c));
    }
    ++significant;
    advance();
    c = peek();
  }
  if (c == '.') {
    uint64_t dotAt = offset();
    advance();
    c = peek();
    if (!is(c, kDigit)) {
      // Not a fraction: the dot is the full stop, or stray.
      m_carry = '.';
      m_carryAt = dotAt;
      return setInteger(negative, significant, value);
    }
    if (significant <= kFastDigits) keepDigits(negative, value);
    keep('.');
    while (is(c, kDigit)) {
      keep(static_cast<char>(c));
      advance();
      c = peek();
    }
  } else {
    // A float needs its decimal point: "9e0" is a number run into a name.
    if (is(c, kAlnum)) return error("letters straight after a number");
    return setInteger(negative, significant, value);
  }
  if (c == 'e' || c == 'E') {
    advance();
    c = peek();
    keep('e');
    if (c == '+' || c == '-') {
      keep(static_cast<char>(c));
      advance();
      c = peek();
    }
    if (!is(c, kDigit)) return error("malformed number exponent");
    while (is(c, kDigit)) {
      keep(static_cast<char>(c));
      advance();
      c = peek();
    }
  }
  if (is(c, kAlnum)) return error("letters straight after a number");
  m_tok.kind = TokenKind::Float;
  if (m_discarding) return;
  const char* first = m_text.data();
  const char* last = first + m_text.size();
  auto [ptr, ec] = std::from_chars(first, last, m_tok.real);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as the nearest value; overflow has no value.
    m_tok.real = std::strtod(m_text.c_str(), nullptr);
    if (std::isinf(m_tok.real)) return error("float out of range");
  } else if (ec != std::errc() || ptr != last) {
    return error("malformed number");
  }
}

void TermLexer::lexQuoted() {
  bool valid = true;
  for (;;) {
    int c = peek();
    if (c == kEnd) return error("unterminated quoted text");
    advance();
    if (c == '\n') {
      // Quoted text stays on one line: a stray quote costs one faulty
      // term, and the request on the next line is read afresh.
      error("line feed inside quoted text");
      m_tok.endsTerm = true;
      return;
    }
    if (c == '\'') {
      // A doubled quote stands for one.
      if (peek() != '\'') break;
      advance();
      keep('\'');
    } else if (c == '\\') {
      if (peek() == kEnd) return error("unterminated quoted text");
      if (!lexEscape()) valid = false;
    } else {
      keep(static_cast<char>(c));
    }
  }
  if (!valid) return error("invalid escape in quoted text");
  m_tok.kind = TokenKind::QuotedName;
  m_tok.text = m_text;
}

bool TermLexer::lexEscape() {
  int c = peek();
  advance();
  char plain = 0;
  switch (c) {
    case '\\': plain = '\\'; break;
    case '\'': plain = '\''; break;
    case '"': plain = '"'; break;
    case '`': plain = '`'; break;
    case 'n': plain = '\n'; break;
    case 't': plain = '\t'; break;
    case 'r': plain = '\r'; break;
    case 'a': plain = '\a'; break;
    case 'b': plain = '\b'; break;
    case 'f': plain = '\f'; break;
    case 'v': plain = '\v'; break;
    case '\n': return true;  // the text goes on on the next line
    case 'x': return lexCodeEscape(16, 0, 0);
    default:
      if (c >= '0' && c <= '7') return lexCodeEscape(8, static_cast<uint32_t>(c - '0'), 1);
      return false;
  }
  keep(plain);
  return true;
}

bool TermLexer::lexCodeEscape(uint32_t base, uint32_t cp, int digits) {
  for (int d = hexValue(peek()); d >= 0 && static_cast<uint32_t>(d) < base; d = hexValue(peek())) {
    advance();
    if (cp <= 0x10FFFF) cp = cp * base + static_cast<uint32_t>(d);
    ++digits;
  }
  if (digits == 0 || peek() != '\\') return false;
  advance();
  if (cp > 0x10FFFF) return false;
  if (!m_discarding) appendUtf8(m_text, cp);
  return true;
}

}  // namespace korvo::wire
