#pragma once
// Tokens of a game collection: parentheses, node marks, property names and
// bracketed values. Never throws: a fault is an Error token carrying its
// kind and the offset where it was found.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvo::sgf {

enum class TokenKind { TreeOpen, TreeClose, NodeStart, Identifier, Value, End, Error };

enum class LexFault { None, UnexpectedCharacter, NameWithoutCapitals, UnclosedValue };

struct Token {
  TokenKind kind = TokenKind::End;
  // Identifier: the capital letters of the name (lower-case letters of old
  // long names dropped). Value: the text between the brackets as written,
  // escapes included. Error: the unexpected character, if any.
  std::string text;
  size_t offset = 0;  // of the token's first byte in the input
  LexFault fault = LexFault::None;
};

class Lexer {
 public:
  explicit Lexer(std::string_view input) : m_input(input) {}

  // Moves past anything before the first "(" that opens a node ("(;" with
  // optional spaces between); false when there is none.
  bool skipToFirstGame();
  Token next();
  size_t offset() const { return m_pos; }

 private:
  Token identifier();
  Token value();
  void skipSpace();

  std::string_view m_input;
  size_t m_pos = 0;
};

// Line and column (both from 1) of an offset, counting LF, CR, CRLF and
// LFCR each as one line break.
struct TextPosition {
  int line = 1;
  int column = 1;
};
TextPosition positionOf(std::string_view input, size_t offset);

}  // namespace korvo::sgf
