/*
 * Turns a term tree into text appended to a string. Writer enlarges the string ahead of need,
 * writes into its tail through a cursor and trims the spare room in its destructor. write()
 * branches on the kind and recurses through sequence() for elements and arguments, while compact
 * lists and runs of one-digit integers take faster paths. Variable numbers belong to one Writer,
 * so each top-level call numbers afresh.
 */
#include "wire/term_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace korvo::wire {

namespace {

// An empty name fails, so the quoted form writes the empty atom as ''.
bool isLowerIdentifier(std::string_view s) {
  if (s.empty() || s[0] < 'a' || s[0] > 'z') return false;
  for (char c : s) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!alnum) return false;
  }
  return true;
}

// "_" followed by digits only: written as it is.
bool isNumberedVariable(std::string_view s) {
  // A lone "_" fails here, which lets variable() give it a fresh number.
  if (s.size() < 2 || s[0] != '_') return false;
  for (char c : s.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

void appendFloat(std::string& out, double v) {
  // NaN and the infinities print without an exponent, so they must leave before the text is split
  // at 'e'.
  if (std::isnan(v)) {
    out += "nan";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-inf" : "inf";
    return;
  }
  // The shortest digits that read back to v, as d.ddde[-]x.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  size_t e = s.find('e');
  std::string_view mantissa = s.substr(0, e);
  int exponent = 0;
  std::string_view exp = s.substr(e + 1);
  // from_chars accepts a minus sign but not a plus, and to_chars writes exponents such as "e+03".
  if (exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // The sign goes out first so that the cases below count digits only; negative zero becomes
  // "-0.0".
  if (mantissa[0] == '-') {
    out.push_back('-');
    mantissa.remove_prefix(1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);
  if (exponent < -4 || exponent >= 15) {
    out.push_back(digits[0]);
    out.push_back('.');
    out += digits.size() > 1 ? std::string_view(digits).substr(1) : std::string_view("0");
    out.push_back('e');
    out += std::to_string(exponent);
  } else if (exponent >= 0) {
    // For 1234.5 the digits are 12345 and the exponent 3, so four digits precede the point. For
    // 100 the only digit is 1, and two zeros fill up the three whole places.
    size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits;
      out.append(whole - digits.size(), '0');
      out += ".0";
    } else {
      out.append(digits, 0, whole);
      out.push_back('.');
      out.append(digits, whole);
    }
  } else {
    // 0.00012 has digits 12 and exponent -4, so three zeros follow the point.
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  }
}

// Writes into the end of a string through a cursor, growing the string in
// large steps instead of character by character.
class Writer {
 public:
  Writer(std::string& out, const Term& root, bool quoted) : m_out(out), m_root(root), m_quoted(quoted) {
    m_start = out.size();
    m_out.resize(m_start + kInitialRoom);
    m_cur = m_out.data() + m_start;
    m_end = m_out.data() + m_out.size();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  // Until this runs the string ends in unused room, so its text is complete only once the Writer
  // is gone.
  ~Writer() { m_out.resize(static_cast<size_t>(m_cur - m_out.data())); }

  void write(const Term& t) {
    switch (t.kind) {
      case TermKind::Integer:
        // Non-empty bigDigits take precedence over the integer field.
        if (!t.bigDigits.empty()) {
          put(t.bigDigits);
        } else if (t.integer >= 0 && t.integer < 10) {
          put(static_cast<char>('0' + t.integer));
        } else {
          // The longest int64_t takes 20 characters with its sign, so to_chars always has room.
          room(24);
          m_cur = std::to_chars(m_cur, m_end, t.integer).ptr;
        }
        return;
      case TermKind::Float: writeFloat(t.real); return;
      case TermKind::Atom: atom(t.name); return;
      case TermKind::Variable: variable(t.name); return;
      case TermKind::List:
        if (t.isCompactList()) {
          smallInts(t.smallInts());
          return;
        }
        if (t.args.empty()) {
          put("[]");
          return;
        }
        put('[');
        sequence(t);
        put(']');
        return;
      case TermKind::Compound:
        atom(t.name);
        if (t.args.empty()) return;
        put('(');
        sequence(t);
        put(')');
        return;
    }
  }

 private:
  static constexpr size_t kInitialRoom = 1024;  // a 19 x 19 board reply fits

  void room(size_t n) {
    if (static_cast<size_t>(m_end - m_cur) < n) grow(n);
  }
  [[gnu::noinline]] void writeFloat(double v) {
    std::string text;
    appendFloat(text, v);
    put(text);
  }
  [[gnu::noinline]] void grow(size_t n) {
    // Kept as an offset because resize may move the buffer and leave both pointers dangling.
    size_t used = static_cast<size_t>(m_cur - m_out.data());
    // Doubling keeps repeated growth cheap; used + n covers a single request larger than that.
    m_out.resize(std::max(m_out.size() * 2, used + n));
    m_cur = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
  }
  void put(char c) {
    room(1);
    *m_cur++ = c;
  }
  void put(std::string_view s) {
    room(s.size());
    std::memcpy(m_cur, s.data(), s.size());
    m_cur += s.size();
  }

  void sequence(const Term& t) {
    const Term* a = t.args.data();
    size_t n = t.args.size();
    for (size_t i = 0; i < n;) {
      // A run of board cells, one digit each, through a local cursor: a
      // char store could alias the members, so they are not touched.
      room(2 * (n - i));
      // Each remaining element needs at most a comma and a digit here, all reserved above, so the
      // loop needs no bounds checks.
      char* cur = m_cur;
      for (; i < n; ++i) {
        const Term& e = a[i];
        // The cast turns negative values into huge ones, so one comparison rejects them too.
        if (e.kind != TermKind::Integer || static_cast<uint64_t>(e.integer) >= 10 || !e.bigDigits.empty())
          break;
        if (i > 0) *cur++ = ',';
        *cur++ = static_cast<char>('0' + e.integer);
      }
      // Stored back before put() or write() run, since they continue from m_cur and may move the
      // buffer.
      m_cur = cur;
      if (i == n) break;
      if (i > 0) put(',');
      write(a[i++]);
    }
  }

  // A compact list: "[", each value and a ",", the last "," made "]".
  [[gnu::noinline]] void smallInts(std::string_view values) {
    // At most three digits and a comma for each value, plus the opening bracket. At least one
    // value is required, because the closing bracket replaces the last comma.
    room(4 * values.size() + 1);
    char* cur = m_cur;
    *cur++ = '[';
    const char* v = values.data();
    const size_t n = values.size();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Four one-digit values at once, as "d,d,d,d,".
      for (; i + 4 <= n; i += 4) {
        uint32_t four = 0;
        std::memcpy(&four, v + i, 4);
        // The first test rejects bytes of 16 and more, the second 10 to 15, as adding 6 carries
        // them into the high half. With the first passed, no carry can reach the next byte.
        if ((four & 0xF0F0F0F0u) != 0 || ((four + 0x06060606u) & 0xF0F0F0F0u) != 0) break;
        uint64_t spread = four;
        // Spreads the four bytes into 16-bit lanes: 0x04030201 becomes 0x0004000300020001. The
        // addition then puts '0' under each value and a comma above it, giving "1,2,3,4," in
        // memory.
        spread = (spread | (spread << 16)) & 0x0000FFFF0000FFFFull;
        spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFull;
        spread += 0x2C302C302C302C30ull;
        std::memcpy(cur, &spread, 8);
        cur += 8;
      }
    }
    // Takes the one to three values left over, or everything from the first group holding a value
    // above 9.
    for (; i < n; ++i) {
      auto c = static_cast<unsigned char>(v[i]);
      if (c >= 100) *cur++ = static_cast<char>('0' + c / 100);
      // Tests the whole value, not the tens digit, so 205 keeps its middle zero.
      if (c >= 10) *cur++ = static_cast<char>('0' + c / 10 % 10);
      *cur++ = static_cast<char>('0' + c % 10);
      *cur++ = ',';
    }
    cur[-1] = ']';
    m_cur = cur;
  }

  void atom(const std::string& name) {
    if (!m_quoted || name == "[]" || isLowerIdentifier(name))
      put(name);
    else
      quotedAtom(name);
  }

  void quotedAtom(std::string_view name) {
    put('\'');
    for (char ch : name) {
      auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '\'': put("\\'"); break;
        case '\\': put("\\\\"); break;
        case '\n': put("\\n"); break;
        case '\t': put("\\t"); break;
        case '\r': put("\\r"); break;
        case '\a': put("\\a"); break;
        case '\b': put("\\b"); break;
        case '\f': put("\\f"); break;
        case '\v': put("\\v"); break;
        case 0: put("\\0\\"); break;
        default:
          if (c < 0x20 || c == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            put("\\x");
            if (c >= 0x10) put(kHex[c >> 4]);
            put(kHex[c & 0xF]);
            put('\\');
          } else {
            put(ch);
          }
      }
    }
    put('\'');
  }

  void variable(const std::string& name) {
    if (isNumberedVariable(name)) {
      put(name);
      return;
    }
    // Zero means not computed yet, so only terms with a variable to renumber pay for the scan. It
    // covers the whole root, as a numbered name may come later: f(X,_3,X,_) gives f(_4,_3,_4,_5).
    if (m_nextNumber == 0) m_nextNumber = highestNumber(m_root) + 1;
    uint64_t number = 0;
    if (name == "_") {
      number = m_nextNumber++;
    } else {
      // A repeated name finds its earlier entry and uses up no number.
      auto [it, added] = m_numbers.try_emplace(name, m_nextNumber);
      if (added) ++m_nextNumber;
      number = it->second;
    }
    put('_');
    room(24);
    m_cur = std::to_chars(m_cur, m_end, number).ptr;
  }

  // The largest number among the "_" and digits names of t, so that the
  // numbers given to other variables never meet one of them.
  static uint64_t highestNumber(const Term& t) {
    uint64_t best = 0;
    // The limit of 19 characters leaves at most 18 digits, which fit in 64 bits.
    if (t.kind == TermKind::Variable && isNumberedVariable(t.name) && t.name.size() <= 19) {
      uint64_t n = 0;
      std::from_chars(t.name.data() + 1, t.name.data() + t.name.size(), n);
      best = n;
    }
    for (const Term& a : t.args) best = std::max(best, highestNumber(a));
    return best;
  }

  std::string& m_out;
  const Term& m_root;
  bool m_quoted;
  size_t m_start = 0;
  char* m_cur = nullptr;
  char* m_end = nullptr;
  uint64_t m_nextNumber = 0;
  std::unordered_map<std::string, uint64_t> m_numbers;
};

}  // namespace

void appendQuoted(std::string& out, const Term& t) {
  Writer w(out, t, true);
  w.write(t);
}

void appendPlain(std::string& out, const Term& t) {
  Writer w(out, t, false);
  w.write(t);
}

std::string writeQuoted(const Term& t) {
  std::string out;
  // The Writer lives inside this call, so the string is already trimmed when it is returned.
  appendQuoted(out, t);
  return out;
}

std::string writePlain(const Term& t) {
  std::string out;
  appendPlain(out, t);
  return out;
}

}  // namespace korvo::wire
