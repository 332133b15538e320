#pragma once
// Reads terms one by one from a byte stream: a term, then "." and layout
// (space, tab, CR, LF, FF, VT, NUL) or the end of the input. Only the
// protocol's own syntax is read: integers, floats, lower-case and quoted
// atoms, variables, compound terms and plain lists; operators, list tails,
// braces, strings and comments are read errors. After a read error it
// resumes after the next full stop, so the next well-formed term is served.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wire/term.h"
#include "wire/term_lexer.h"
#include "wire/term_source.h"

namespace korvo::wire {

// Deepest nesting of lists and compound terms one term may have.
inline constexpr int kMaxTermDepth = 256;
// Most terms one term may hold, itself and every element and argument
// inside it (a list of small integers held compactly counts as one): a
// term of a few bytes of text per part cannot take a hundred times its
// text in memory. A request with two 25 x 25 boards holds about 1,300.
inline constexpr size_t kMaxTermParts = size_t{1} << 15;

struct ReadResult {
  bool ok = false;          // false: a read error, see `message`
  bool endOfInput = false;  // ok and `term` is the end-of-input marker
  Term term;                // the term read; the atom end_of_file at the end of the input
  std::string message;      // the error
  uint64_t position = 0;    // byte offset of the error in the stream
};

// One read's outcome, kept so that the next read reuses its storage: a
// connection that reads request after request of one shape then allocates
// nothing. Its term can only be looked at or moved out, so every term in
// it is one the reader wrote.
class ReadBuffer {
 public:
  bool ok() const { return m_result.ok; }
  bool endOfInput() const { return m_result.endOfInput; }
  const Term& term() const { return m_result.term; }
  const std::string& message() const { return m_result.message; }
  uint64_t position() const { return m_result.position; }
  // Moves the term out; the next read builds a new one.
  Term take() { return std::exchange(m_result.term, Term{}); }

 private:
  friend class TermReader;
  ReadResult m_result;
};

class TermReader {
 public:
  explicit TermReader(ByteSource& source) : m_lexer(source) {}

  // The next term, a read error, or at the end of the input the atom
  // `end_of_file` (again on every later call).
  ReadResult read();
  // The same into `buffer`, reusing the storage of the term it holds.
  void read(ReadBuffer& buffer);
  // Gives back the storage the reader keeps for long texts between terms
  // (up to the text bound each); a server calls it after a large request.
  void releaseStorage();

 private:
  void readInto(ReadResult& r);
  // The term of one read, or false after a read error.
  bool readTerm(ReadResult& r);
  // Each reads the term at the current token into `out`, with `depth`
  // lists and compound terms around it, and gives its height (the nesting
  // it adds); false after a read error. `out` may hold an earlier term,
  // whose storage is reused; every term holds only the fields its kind
  // uses, the rest cleared.
  bool parseTerm(Term& out, int depth, int& height);
  // An atom whose name is in `out`, or a compound term when "(" follows
  // the name directly.
  bool parseAtomOrCompound(Term& out, int depth, int& height);
  // Terms separated by "," into `items`; the deepest height in `inner`.
  bool parseElements(std::vector<Term>& items, int depth, int& inner);
  // A list of small integers, or of such lists, written without layout and
  // already in the lexer's buffer, from the byte after its "["; consumes it
  // through its "]". False, consuming nothing, for anything else: the
  // general path then reads it.
  bool parsePlainList(Term& out, int depth, int& height);
  // The same on the text at `p`, where `end` bounds it, into the list
  // `out`; leaves `p` after the list, or where the scan failed.
  bool scanPlainList(Term& out, const char*& p, const char* end, int depth, int& height);
  // A list of integers 0..255 into `out` in compact form, on the text
  // after its "["; moves `p` past its "]". False, with `out` and `p`
  // untouched, for any other list.
  bool scanSmallInts(Term& out, const char*& p, const char* end);
  // From the first element of a list whose "[" is read.
  bool parseList(Term& out, int depth, int& height);
  bool fail(const char* message) { return fail(message, m_tok.position); }
  // Counts one more term; false once the current term holds too many.
  bool countPart() { return ++m_parts <= kMaxTermParts; }
  bool fail(const char* message, uint64_t position);
  void advance() { m_lexer.next(); }

  TermLexer m_lexer;
  const Token& m_tok = m_lexer.current();  // refilled by advance()
  size_t m_lastCount = 0;                  // elements of the last sequence read, to size the next
  size_t m_parts = 0;                      // terms read so far into the current one
  uint64_t m_plainFailAt = 0;              // stream offset where the last plain-list scan failed
  std::string m_values;                    // a compact list longer than one chunk
  const char* m_message = "";              // the last error, a text of its own
  uint64_t m_errorAt = 0;
};

}  // namespace korvo::wire
