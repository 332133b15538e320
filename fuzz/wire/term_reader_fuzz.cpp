// Arbitrary bytes into the term reader. Checks, for every term read:
// reading the same bytes in small pieces into a reused buffer gives the
// same outcome; both written forms can be made; the quoted form reads back
// as the same term (variables renamed consistently).

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace {

using korvo::wire::ReadBuffer;
using korvo::wire::ReadResult;
using korvo::wire::StringSource;
using korvo::wire::Term;
using korvo::wire::TermKind;
using korvo::wire::TermReader;

void check(bool ok) {
  if (!ok) std::abort();
}

// The input in pieces of 1 to 7 bytes, so that buffer refills fall
// everywhere.
class PiecesSource : public korvo::wire::ByteSource {
 public:
  PiecesSource(std::string text, unsigned seed) : m_text(std::move(text)), m_seed(seed) {}
  int next() override { return m_pos < m_text.size() ? static_cast<uint8_t>(m_text[m_pos++]) : -1; }
  size_t read(uint8_t* out, size_t size) override {
    m_seed = m_seed * 1103515245u + 12345u;
    size_t n = std::min({size, m_text.size() - m_pos, size_t{1} + (m_seed >> 16) % 7});
    std::memcpy(out, m_text.data() + m_pos, n);
    m_pos += n;
    return n;
  }

 private:
  std::string m_text;
  size_t m_pos = 0;
  unsigned m_seed;
};

// Equal terms, where each variable of `a` stands for one variable of `b`
// throughout; every "_" in `a` is a variable of its own.
bool sameUpToVariables(const Term& a, const Term& b, std::map<std::string, std::string>& there,
                       std::map<std::string, std::string>& back) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TermKind::Variable: {
      if (a.name != "_") {
        auto known = there.find(a.name);
        if (known != there.end()) return known->second == b.name;
      }
      // A variable of `a` not met before: `b` must show one not met either.
      if (!back.try_emplace(b.name, a.name).second) return false;
      if (a.name != "_") there.emplace(a.name, b.name);
      return true;
    }
    case TermKind::Integer: return a.integer == b.integer && a.bigDigits == b.bigDigits;
    case TermKind::Float: return std::bit_cast<uint64_t>(a.real) == std::bit_cast<uint64_t>(b.real);
    case TermKind::Atom: return a.name == b.name;
    case TermKind::List:
      // Integers only: no variables to pair.
      if (a.isCompactList() || b.isCompactList()) return a == b;
      [[fallthrough]];
    case TermKind::Compound:
      if (a.name != b.name || a.args.size() != b.args.size()) return false;
      for (size_t i = 0; i < a.args.size(); ++i)
        if (!sameUpToVariables(a.args[i], b.args[i], there, back)) return false;
      return true;
  }
  return false;
}

// Each term holds only the fields its kind uses; a list holds its elements
// in one form only.
bool wellFormed(const Term& t) {
  bool integer = t.kind == TermKind::Integer;
  bool named = t.kind == TermKind::Atom || t.kind == TermKind::Variable || t.kind == TermKind::Compound;
  bool withArgs = t.kind == TermKind::List || t.kind == TermKind::Compound;
  if ((!integer && (t.integer != 0 || !t.bigDigits.empty())) ||
      (t.kind != TermKind::Float && t.real != 0.0) || (!named && !t.name.empty() && !t.isCompactList()) ||
      (!withArgs && !t.args.empty()))
    return false;
  if (t.isCompactList() && !t.args.empty()) return false;
  for (const Term& a : t.args)
    if (!wellFormed(a)) return false;
  return true;
}

void roundTrip(const Term& t) {
  std::string quoted = korvo::wire::writeQuoted(t);
  std::string plain = korvo::wire::writePlain(t);
  check(!quoted.empty() || t.isAtom(""));
  check(plain.size() <= quoted.size());
  StringSource source(quoted + ".\n");
  TermReader reader(source);
  ReadResult again = reader.read();
  check(again.ok && !again.endOfInput);
  std::map<std::string, std::string> there, back;
  check(sameUpToVariables(t, again.term, there, back));
  check(korvo::wire::writeQuoted(again.term) == quoted);
  check(reader.read().endOfInput);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  StringSource whole(input);
  PiecesSource pieces(input, size > 0 ? data[0] : 0);
  TermReader fresh(whole);
  TermReader reused(pieces);
  ReadBuffer buffer;
  // Every read takes at least one byte, or gives the end of the input.
  for (size_t i = 0; i <= size + 1; ++i) {
    ReadResult r = fresh.read();
    reused.read(buffer);
    check(r.ok == buffer.ok() && r.endOfInput == buffer.endOfInput() && r.position == buffer.position());
    if (r.endOfInput) return 0;
    if (r.ok) {
      check(buffer.term() == r.term);
      check(wellFormed(r.term) && wellFormed(buffer.term()));
      roundTrip(r.term);
    }
  }
  check(false);
  return 0;
}
