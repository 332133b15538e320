#pragma once
// Splits a byte stream into the tokens of the term syntax. The lexer never
// throws: bad text comes back as an Error token with a message and the byte
// offset where it starts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "wire/term_source.h"

namespace korvo::wire {

// The longest text one term may take, from its first byte to its full stop.
inline constexpr uint64_t kMaxTermBytes = uint64_t{1} << 20;

enum class TokenKind {
  Name,          // lower-case identifier: foo_Bar1
  QuotedName,    // 'any text', escapes resolved
  Variable,      // X, _, _foo
  Integer,       // value in `integer`, or `text` holds canonical big digits
  Float,         // value in `real`
  OpenParen,     // ( : `layoutBefore` false right after a functor
  CloseParen,    // )
  OpenBracket,   // [
  CloseBracket,  // ]
  Comma,         // ,
  End,           // the full stop that ends a term
  EndOfInput,
  Error,  // `message` says why
};

struct Token {
  TokenKind kind = TokenKind::EndOfInput;
  bool layoutBefore = false;  // layout stood right before it
  uint64_t position = 0;      // byte offset of its first byte in the stream
  std::string_view text;      // names, variables, big integer digits; valid until the next token
  int64_t integer = 0;
  bool bigInteger = false;  // Integer beyond 64 bits: digits in `text`
  double real = 0.0;
  const char* message = "";
  bool endsTerm = false;  // an Error that also ends its term, like a full stop
};

class TermLexer {
 public:
  explicit TermLexer(ByteSource& source) : m_source(source) {}
  TermLexer(const TermLexer&) = delete;
  TermLexer& operator=(const TermLexer&) = delete;

  // The next token; the reference stays valid, and its contents until the
  // next call.
  const Token& next();
  const Token& current() const { return m_tok; }

  // Starts counting the text of a new term against kMaxTermBytes (from the
  // first byte of its next token) and stops discarding.
  void beginTerm();
  // While discarding, token text is dropped instead of kept and the length
  // bound is off: used to skip the rest of a faulty term without storing it.
  void setDiscarding(bool on);

  uint64_t offset() const { return m_base + m_pos; }

  // Gives back the storage of a long token's text; only between terms.
  void releaseStorage() { std::string().swap(m_text); }
  // Makes the current token an error without text, for a token whose
  // reading was cut short (memory ran out while its text was kept).
  void dropToken() {
    m_tok.kind = TokenKind::Error;
    m_tok.text = {};
    m_tok.endsTerm = false;
  }

  // The bytes already buffered after the current token, within the term's
  // bound (empty while a character is carried over or text is dropped),
  // and stepping over some of them: lets the parser take plain runs of
  // text without a token for each piece.
  std::string_view window() const {
    if (m_carry != 0 || m_discarding) return {};
    return {reinterpret_cast<const char*>(m_buf.data()) + m_pos, m_limit - m_pos};
  }
  void skip(size_t n) { m_pos += n; }

 private:
  static constexpr int kEnd = -1;

  int peek() { return m_pos < m_limit ? m_buf[m_pos] : slowPeek(); }
  void advance() { ++m_pos; }
  int slowPeek();
  void updateLimit();
  void keep(char c) {
    if (!m_discarding) m_text.push_back(c);
  }

  void skipLayout(bool& sawLayout);
  // Each lexes one kind of token into m_tok.
  void lex();
  void lexNumber(bool negative);
  // Integers of up to this many digits are counted without their text.
  static constexpr int kFastDigits = 19;
  void keepDigits(bool negative, uint64_t value);
  void setInteger(bool negative, int significant, uint64_t value);
  void lexName(TokenKind kind);
  // A "." already consumed: the full stop when layout or the end of input
  // follows, otherwise a character where no term may stand.
  void lexDot();
  void lexQuoted();
  // One character of a quoted text after its backslash; false if invalid.
  bool lexEscape();
  // The further digits in `base` of a \xHH\ or \NNN\ escape, after
  // `digits` of them already in `cp`, and its closing backslash.
  bool lexCodeEscape(uint32_t base, uint32_t cp, int digits);
  void error(const char* message) {
    m_tok.kind = TokenKind::Error;
    m_tok.message = message;
  }
  void startTerm(uint64_t at);

  ByteSource& m_source;
  std::array<uint8_t, 4096> m_buf{};
  size_t m_pos = 0;
  size_t m_end = 0;
  size_t m_limit = 0;    // m_end, or earlier where the term bound falls
  uint64_t m_base = 0;   // stream offset of m_buf[0]
  bool m_atEnd = false;  // the source said end of input; never ask again
  bool m_discarding = false;
  bool m_counting = false;   // the term bound applies
  bool m_started = false;    // the current term's first byte is known
  uint64_t m_termStart = 0;  // stream offset of the current term's first byte
  bool m_boundHit = false;
  uint64_t m_boundAt = 0;
  char m_carry = 0;  // a "." after an integer, already consumed
  uint64_t m_carryAt = 0;
  std::string m_text;
  Token m_tok;
};

}  // namespace korvo::wire
