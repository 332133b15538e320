#include "wire/term_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace korvo::wire {

namespace {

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
  if (s.size() < 2 || s[0] != '_') return false;
  for (char c : s.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

void appendQuotedAtom(std::string& out, std::string_view name) {
  out.push_back('\'');
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\v': out += "\\v"; break;
      case 0: out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          constexpr char kHex[] = "0123456789abcdef";
          out += "\\x";
          if (c >= 0x10) out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
          out.push_back('\\');
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('\'');
}

void appendInteger(std::string& out, const Term& t) {
  if (!t.bigDigits.empty()) {
    out += t.bigDigits;
  } else if (t.integer >= 0 && t.integer < 10) {
    out.push_back(static_cast<char>('0' + t.integer));
  } else {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, t.integer);
    out.append(buf, r.ptr);
  }
}

void appendFloat(std::string& out, double v) {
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
  if (exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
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
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  }
}

class Writer {
 public:
  Writer(std::string& out, const Term& root, bool quoted) : m_out(out), m_root(root), m_quoted(quoted) {}

  void write(const Term& t) {
    switch (t.kind) {
      case TermKind::Integer: appendInteger(m_out, t); return;
      case TermKind::Float: appendFloat(m_out, t.real); return;
      case TermKind::Atom: atom(t.name); return;
      case TermKind::Variable: variable(t.name); return;
      case TermKind::List:
        if (t.args.empty()) {
          m_out += "[]";
          return;
        }
        m_out.push_back('[');
        sequence(t);
        m_out.push_back(']');
        return;
      case TermKind::Compound:
        atom(t.name);
        if (t.args.empty()) return;
        m_out.push_back('(');
        sequence(t);
        m_out.push_back(')');
        return;
    }
  }

 private:
  void sequence(const Term& t) {
    bool first = true;
    for (const Term& a : t.args) {
      if (!first) m_out.push_back(',');
      first = false;
      write(a);
    }
  }

  void atom(const std::string& name) {
    if (!m_quoted || name == "[]" || isLowerIdentifier(name))
      m_out += name;
    else
      appendQuotedAtom(m_out, name);
  }

  void variable(const std::string& name) {
    if (isNumberedVariable(name)) {
      m_out += name;
      return;
    }
    if (m_nextNumber == 0) m_nextNumber = highestNumber(m_root) + 1;
    uint64_t number = 0;
    if (name == "_") {
      number = m_nextNumber++;
    } else {
      auto [it, added] = m_numbers.try_emplace(name, m_nextNumber);
      if (added) ++m_nextNumber;
      number = it->second;
    }
    m_out.push_back('_');
    m_out += std::to_string(number);
  }

  // The largest number among the "_" and digits names of t, so that the
  // numbers given to other variables never meet one of them.
  static uint64_t highestNumber(const Term& t) {
    uint64_t best = 0;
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
  uint64_t m_nextNumber = 0;
  std::unordered_map<std::string, uint64_t> m_numbers;
};

}  // namespace

void appendQuoted(std::string& out, const Term& t) { Writer(out, t, true).write(t); }
void appendPlain(std::string& out, const Term& t) { Writer(out, t, false).write(t); }

std::string writeQuoted(const Term& t) {
  std::string out;
  appendQuoted(out, t);
  return out;
}

std::string writePlain(const Term& t) {
  std::string out;
  appendPlain(out, t);
  return out;
}

}  // namespace korvo::wire
