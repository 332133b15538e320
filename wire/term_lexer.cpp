#include "wire/term_lexer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korvo::wire {

namespace {

enum : uint8_t {
  kDigit = 1,
  kLower = 2,
  kUpper = 4,  // and "_": starts a variable
  kSymbol = 8,
  kLayout = 16,
  kAlnum = kDigit | kLower | kUpper,
};

constexpr std::array<uint8_t, 256> makeClasses() {
  std::array<uint8_t, 256> c{};
  for (int i = '0'; i <= '9'; ++i) c[i] = kDigit;
  for (int i = 'a'; i <= 'z'; ++i) c[i] = kLower;
  for (int i = 'A'; i <= 'Z'; ++i) c[i] = kUpper;
  c['_'] = kUpper;
  for (char s : std::string_view("+-*/\\^<>=~:.?@#&$")) c[static_cast<uint8_t>(s)] = kSymbol;
  for (char s : std::string_view(" \t\r\n\f\v")) c[static_cast<uint8_t>(s)] = kLayout;
  c[0] = kLayout;  // the client sends a NUL after each request
  return c;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

bool is(int c, uint8_t cls) { return c >= 0 && (kClasses[static_cast<size_t>(c)] & cls) != 0; }

// Code point to UTF-8.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Token makeError(Token t, const char* message) {
  t.kind = TokenKind::Error;
  t.message = message;
  return t;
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

bool TermLexer::skipLayout(bool& sawLayout) {
  for (;;) {
    int c = peek();
    if (is(c, kLayout)) {
      advance();
      sawLayout = true;
    } else if (c == '%') {
      sawLayout = true;
      while (c != kEnd && c != '\n') {
        advance();
        c = peek();
      }
    } else if (c == '/') {
      uint64_t at = offset();
      advance();
      if (peek() != '*') {
        m_carry = '/';
        m_carryAt = at;
        return true;
      }
      advance();
      sawLayout = true;
      m_commentAt = at;
      int prev = 0;
      for (;;) {
        c = peek();
        if (c == kEnd) return false;
        advance();
        if (prev == '*' && c == '/') break;
        prev = c;
      }
    } else {
      return true;
    }
  }
}

Token TermLexer::next() {
  m_text.clear();
  Token t;
  if (m_carry == 0) {
    if (!skipLayout(t.layoutBefore)) {
      t.position = m_commentAt;
      return finish(makeError(t, "unterminated block comment"));
    }
  }
  if (m_carry != 0) {
    char first = m_carry;
    m_carry = 0;
    t.position = m_carryAt;
    if (m_counting && !m_started) {
      m_started = true;
      m_termStart = t.position;
      updateLimit();
    }
    if (first == '.') {
      int c = peek();
      if (c == kEnd || c == '%' || is(c, kLayout)) return finish(endToken(t));
    }
    return finish(lexSymbols(t, first));
  }
  t.position = offset();
  if (m_counting && !m_started) {
    m_started = true;
    m_termStart = t.position;
    updateLimit();
  }
  int c = peek();
  if (c == kEnd) {
    t.kind = TokenKind::EndOfInput;
    return finish(t);
  }
  if (is(c, kDigit)) return finish(lexNumber(t, false));
  if (is(c, kLower)) return finish(lexName(t, TokenKind::Name));
  if (is(c, kUpper)) return finish(lexName(t, TokenKind::Variable));
  advance();
  switch (c) {
    case '(': t.kind = TokenKind::OpenParen; return finish(t);
    case ')': t.kind = TokenKind::CloseParen; return finish(t);
    case '[': t.kind = TokenKind::OpenBracket; return finish(t);
    case ']': t.kind = TokenKind::CloseBracket; return finish(t);
    case '{': t.kind = TokenKind::OpenBrace; return finish(t);
    case '}': t.kind = TokenKind::CloseBrace; return finish(t);
    case ',': t.kind = TokenKind::Comma; return finish(t);
    case '|': t.kind = TokenKind::Bar; return finish(t);
    case '!':
    case ';':
      keep(static_cast<char>(c));
      t.kind = TokenKind::SymbolName;
      t.text = m_text;
      return finish(t);
    case '\'':
    case '"':
    case '`':
      return finish(lexQuoted(t, c));
    case '-':
      if (is(peek(), kDigit)) return finish(lexNumber(t, true));
      return finish(lexSymbols(t, '-'));
    case '.': {
      int n = peek();
      if (n == kEnd || n == '%' || is(n, kLayout)) return finish(endToken(t));
      return finish(lexSymbols(t, '.'));
    }
    default:
      if (is(c, kSymbol)) return finish(lexSymbols(t, static_cast<char>(c)));
      return finish(makeError(t, "unexpected character"));
  }
}

Token TermLexer::endToken(Token t) {
  // The layout byte that ends the term belongs to it; a comment does not.
  if (is(peek(), kLayout)) advance();
  t.kind = TokenKind::End;
  return t;
}

Token TermLexer::finish(Token t) {
  if (m_boundHit) {
    m_boundHit = false;
    // A full stop at the bound still ends its term: nothing more is read.
    if (t.kind == TokenKind::End || t.kind == TokenKind::EndOfInput) return t;
    t.position = m_boundAt;
    t.text = {};
    return makeError(t, "term text longer than 1 MiB");
  }
  return t;
}

Token TermLexer::lexName(Token t, TokenKind kind) {
  int c = peek();
  while (is(c, kAlnum)) {
    keep(static_cast<char>(c));
    advance();
    c = peek();
  }
  t.kind = kind;
  t.text = m_text;
  return t;
}

Token TermLexer::lexSymbols(Token t, char first) {
  keep(first);
  int c = peek();
  while (is(c, kSymbol)) {
    keep(static_cast<char>(c));
    advance();
    c = peek();
  }
  t.kind = TokenKind::SymbolName;
  t.text = m_text;
  return t;
}

Token TermLexer::lexNumber(Token t, bool negative) {
  if (negative) keep('-');
  uint64_t value = 0;
  int significant = 0;
  int c = peek();
  while (is(c, kDigit)) {
    if (significant > 0 || c != '0') {
      ++significant;
      value = value * 10 + static_cast<uint64_t>(c - '0');
      keep(static_cast<char>(c));
    }
    advance();
    c = peek();
  }
  bool isFloat = false;
  if (c == '.') {
    uint64_t dotAt = offset();
    advance();
    c = peek();
    if (!is(c, kDigit)) {
      // Not a fraction: the dot is the full stop or starts a symbol run.
      m_carry = '.';
      m_carryAt = dotAt;
    } else {
      isFloat = true;
      if (significant == 0) keep('0');
      keep('.');
      while (is(c, kDigit)) {
        keep(static_cast<char>(c));
        advance();
        c = peek();
      }
    }
  }
  if (m_carry == 0 && (c == 'e' || c == 'E')) {
    advance();
    c = peek();
    if (significant == 0 && !isFloat) keep('0');
    keep('e');
    if (c == '+' || c == '-') {
      keep(static_cast<char>(c));
      advance();
      c = peek();
    }
    if (!is(c, kDigit)) return makeError(t, "malformed number exponent");
    while (is(c, kDigit)) {
      keep(static_cast<char>(c));
      advance();
      c = peek();
    }
    isFloat = true;
  }
  if (is(c, kAlnum) && m_carry == 0) return makeError(t, "letters straight after a number");
  if (isFloat) {
    t.kind = TokenKind::Float;
    if (m_discarding) return t;
    const char* first = m_text.data();
    const char* last = first + m_text.size();
    auto [ptr, ec] = std::from_chars(first, last, t.real);
    if (ec == std::errc::result_out_of_range) {
      // Underflow reads as the nearest value; overflow has no value.
      t.real = std::strtod(m_text.c_str(), nullptr);
      if (std::isinf(t.real)) return makeError(t, "float out of range");
    } else if (ec != std::errc() || ptr != last) {
      return makeError(t, "malformed number");
    }
    return t;
  }
  t.kind = TokenKind::Integer;
  if (significant <= 19) {
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
    if (!negative && value <= kMaxPositive) {
      t.integer = static_cast<int64_t>(value);
      return t;
    }
    if (negative && value <= kMaxPositive + 1) {
      t.integer = static_cast<int64_t>(0 - value);
      return t;
    }
  }
  t.bigInteger = true;
  t.text = m_text;
  return t;
}

Token TermLexer::lexQuoted(Token t, int quote) {
  bool valid = true;
  for (;;) {
    int c = peek();
    if (c == kEnd) return makeError(t, "unterminated quoted text");
    advance();
    if (c == quote) {
      if (peek() != quote) break;
      advance();
      keep(static_cast<char>(c));
    } else if (c == '\\') {
      if (peek() == kEnd) return makeError(t, "unterminated quoted text");
      if (!lexEscape()) valid = false;
    } else {
      keep(static_cast<char>(c));
    }
  }
  if (!valid) return makeError(t, "invalid escape in quoted text");
  if (quote == '"') return makeError(t, "double-quoted strings are not accepted");
  if (quote == '`') return makeError(t, "back-quoted strings are not accepted");
  t.kind = TokenKind::QuotedName;
  t.text = m_text;
  return t;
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
    case '0':
      keep('\0');
      return true;
    case 'x': {
      uint32_t cp = 0;
      int digits = 0;
      int h = hexValue(peek());
      while (h >= 0) {
        advance();
        if (cp <= 0x10FFFF) cp = cp * 16 + static_cast<uint32_t>(h);
        ++digits;
        h = hexValue(peek());
      }
      if (digits == 0 || peek() != '\\') return false;
      advance();
      if (cp > 0x10FFFF) return false;
      if (!m_discarding) appendUtf8(m_text, cp);
      return true;
    }
    default:
      return false;
  }
  keep(plain);
  return true;
}

}  // namespace korvo::wire
