#pragma once
// Reads terms one by one from a byte stream: a term, then "." and layout
// (space, tab, CR, LF, FF, VT, NUL, % and /* */ comments) or the end of
// the input. After a read error it resumes after the next full stop, so
// the next well-formed term is served.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "wire/term.h"
#include "wire/term_lexer.h"
#include "wire/term_source.h"

namespace korvo::wire {

// Deepest nesting of lists and compound terms one term may have.
inline constexpr int kMaxTermDepth = 256;

struct ReadResult {
  bool ok = false;          // false: a read error, see `message`
  bool endOfInput = false;  // ok and `term` is the end-of-input marker
  Term term;                // the term read; the atom end_of_file at the end of the input
  std::string message;      // the error
  uint64_t position = 0;    // byte offset of the error in the stream
};

class TermReader {
 public:
  explicit TermReader(ByteSource& source) : m_lexer(source) {}

  // The next term, a read error, or at the end of the input the atom
  // `end_of_file` (again on every later call).
  ReadResult read();

 private:
  // Each reads the term at the current token into `out`, with `depth`
  // lists and compound terms around it, and gives its height (the nesting
  // it adds); false after a read error.
  bool parseTerm(Term& out, int depth, int& height);
  // An atom, or a compound term when "(" follows the name directly.
  bool parseAtomOrCompound(Term& out, std::string&& name, bool symbol, int depth, int& height);
  bool parseArguments(Term& out, std::string&& functor, int depth, int& height);
  // From the first element of a list whose "[" is read.
  bool parseList(Term& out, int depth, int& height);
  // Moves the elements from `first` on out of m_pending into a new vector.
  std::vector<Term> takePending(size_t first);
  bool fail(const char* message) { return fail(message, m_tok.position); }
  bool fail(const char* message, uint64_t position);
  void advance() { m_tok = m_lexer.next(); }

  TermLexer m_lexer;
  Token m_tok;
  std::deque<Term> m_pending;  // elements of the lists and argument lists being read
  std::vector<int> m_heights;  // heights of the list elements in m_pending
  std::string m_message;
  uint64_t m_errorAt = 0;
};

}  // namespace korvo::wire
