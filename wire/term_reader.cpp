#include "wire/term_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace korvo::wire {

namespace {

constexpr const char* kTooDeep = "terms nested deeper than 256";
constexpr const char* kTooMany = "term of more than 32768 parts";

const char* unexpected(TokenKind k) {
  switch (k) {
    case TokenKind::End: return "term ends before it is complete";
    case TokenKind::EndOfInput: return "input ends inside a term";
    case TokenKind::CloseParen:
    case TokenKind::CloseBracket: return "unbalanced bracket";
    case TokenKind::OpenParen: return "parenthesis where a term is expected";
    default: return "unexpected text where a term is expected";
  }
}

// A token where a separator or closing bracket was expected.
const char* notSeparator(TokenKind k, const char* expected) {
  switch (k) {
    case TokenKind::End:
    case TokenKind::EndOfInput:
    case TokenKind::CloseParen:
    case TokenKind::CloseBracket: return unexpected(k);
    default: return expected;
  }
}

void setInteger(Term& t, int64_t v) {
  if (t.kind != TermKind::Integer) t.become(TermKind::Integer);
  t.bigDigits.clear();
  t.integer = v;
}

// Eight text bytes as a word, the first in the low byte.
uint64_t fromLittleEndian(uint64_t w) {
  if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(w);
  return w;
}

constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
constexpr uint64_t kLaneOnes = 0x0001000100010001ull;

// Bytes "d,d,d,d," with each d a decimal digit.
bool isFourDigitCells(uint64_t w) {
  if ((w & ~kEvenBytes) != 0x2C002C002C002C00ull) return false;
  // Each digit in a 16-bit lane: at least '0' keeps the guard bit 8 set,
  // at most '9' keeps bits 7 and 8 clear after adding 0x46.
  uint64_t d = w & kEvenBytes;
  bool atLeastZero =
      (((d | kLaneOnes * 0x100) - kLaneOnes * 0x30) & (kLaneOnes * 0x100)) == kLaneOnes * 0x100;
  bool atMostNine = ((d + kLaneOnes * 0x46) & (kLaneOnes * 0x180)) == 0;
  return atLeastZero && atMostNine;
}

// The four digit values of such a word, the first in the low byte.
uint32_t packFourDigits(uint64_t w) {
  uint64_t v = (w & kEvenBytes) - kLaneOnes * 0x30;
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
  v = (v | (v >> 16)) & 0xFFFFFFFFull;
  uint32_t out = static_cast<uint32_t>(v);
  if constexpr (std::endian::native == std::endian::big) out = __builtin_bswap32(out);
  return out;
}

constexpr size_t kMinElements = 4;
constexpr size_t kMaxGuessedElements = 64;

}  // namespace

ReadResult TermReader::read() {
  ReadResult r;
  readInto(r);
  return r;
}

void TermReader::read(ReadBuffer& buffer) { readInto(buffer.m_result); }

void TermReader::releaseStorage() {
  std::string().swap(m_values);
  m_lexer.releaseStorage();
}

void TermReader::readInto(ReadResult& r) {
  r.ok = false;
  r.endOfInput = false;
  r.message.clear();
  r.position = 0;
  m_lexer.beginTerm();
  bool good = false;
  try {
    good = readTerm(r);
  } catch (const std::bad_alloc&) {
    // A term the memory cannot hold is a read error like any other; the
    // token being read is dropped with the rest of the term.
    m_lexer.dropToken();
    good = fail("out of memory");
  }
  if (good) {
    r.ok = true;
    return;
  }
  // A half-read term may mix old and new parts: start the next one afresh.
  r.term = Term{};
  r.position = m_errorAt;
  try {
    r.message = m_message;
  } catch (const std::bad_alloc&) {
    r.message.clear();
  }
  // Drop the rest of the faulty term, up to its full stop.
  m_lexer.setDiscarding(true);
  while (m_tok.kind != TokenKind::End && m_tok.kind != TokenKind::EndOfInput && !m_tok.endsTerm) advance();
}

bool TermReader::readTerm(ReadResult& r) {
  advance();
  if (m_tok.kind == TokenKind::EndOfInput) {
    r.endOfInput = true;
    r.term.name = "end_of_file";
    r.term.become(TermKind::Atom);
    return true;
  }
  int height = 0;
  m_parts = 0;
  if (!parseTerm(r.term, 0, height)) return false;
  if (m_tok.kind == TokenKind::End) return true;
  return fail(m_tok.kind == TokenKind::Error  ? m_tok.message
              : m_tok.kind == TokenKind::Name ? "text after a complete term"
                                              : unexpected(m_tok.kind));
}

bool TermReader::fail(const char* message, uint64_t position) {
  m_message = message;
  m_errorAt = position;
  return false;
}

bool TermReader::parseTerm(Term& out, int depth, int& height) {
  height = 0;
  if (!countPart()) return fail(kTooMany);
  switch (m_tok.kind) {
    case TokenKind::Integer:
      setInteger(out, m_tok.integer);
      if (m_tok.bigInteger) out.bigDigits.assign(m_tok.text);
      advance();
      return true;
    case TokenKind::Float:
      out.become(TermKind::Float);
      out.real = m_tok.real;
      advance();
      return true;
    case TokenKind::Variable:
      out.become(TermKind::Variable);
      out.name.assign(m_tok.text);
      advance();
      return true;
    case TokenKind::Name:
    case TokenKind::QuotedName: out.name.assign(m_tok.text); return parseAtomOrCompound(out, depth, height);
    case TokenKind::OpenBracket:
      if (depth >= kMaxTermDepth) return fail(kTooDeep);
      if (parsePlainList(out, depth + 1, height)) return true;
      advance();
      if (m_tok.kind == TokenKind::CloseBracket) {
        out.name = "[]";
        return parseAtomOrCompound(out, depth, height);
      }
      return parseList(out, depth + 1, height);
    case TokenKind::Error: return fail(m_tok.message);
    default: return fail(unexpected(m_tok.kind));
  }
}

bool TermReader::parseAtomOrCompound(Term& out, int depth, int& height) {
  advance();
  if (m_tok.kind == TokenKind::OpenParen && !m_tok.layoutBefore) {
    if (depth >= kMaxTermDepth) return fail(kTooDeep);
    advance();
    int inner = 0;
    if (!parseElements(out.args, depth + 1, inner)) return false;
    if (m_tok.kind != TokenKind::CloseParen) return fail(notSeparator(m_tok.kind, "expected \",\" or \")\""));
    advance();
    out.become(TermKind::Compound);
    height = inner + 1;
    return true;
  }
  out.become(TermKind::Atom);
  height = 0;
  return true;
}

bool TermReader::parsePlainList(Term& out, int depth, int& height) {
  // Text before the point where the last scan failed would fail again.
  if (m_lexer.offset() < m_plainFailAt) return false;
  std::string_view w = m_lexer.window();
  const char* p = w.data();
  if (w.empty()) return false;
  const size_t parts = m_parts;
  bool plain = scanPlainList(out, p, w.data() + w.size(), depth, height);
  size_t scanned = static_cast<size_t>(p - w.data());
  if (!plain) {
    // The general path reads the same list again and counts its parts.
    m_parts = parts;
    m_plainFailAt = m_lexer.offset() + scanned;
    return false;
  }
  m_lexer.skip(scanned);
  advance();
  return true;
}

bool TermReader::scanSmallInts(Term& out, const char*& cursor, const char* end) {
  constexpr unsigned kLargest = 255;
  // Values gather in a local chunk, which holds a whole board row: a store
  // into a string could alias the scan's own state.
  constexpr size_t kChunk = 64;
  char chunk[kChunk];
  size_t held = 0;
  const char* p = cursor;
  m_values.clear();
  while (end - p >= 2) {
    if (held + 4 > kChunk) {
      m_values.append(chunk, held);
      held = 0;
    }
    // Four cells of one digit and a comma each, as one word.
    uint64_t word = 0;
    if (end - p >= 8) {
      std::memcpy(&word, p, 8);
      word = fromLittleEndian(word);
      if (isFourDigitCells(word)) {
        uint32_t values = packFourDigits(word);
        std::memcpy(chunk + held, &values, 4);
        held += 4;
        p += 8;
        continue;
      }
    }
    unsigned value = static_cast<unsigned char>(p[0] - '0');
    if (value > 9) break;
    // One digit and a comma: most cells of a board.
    if (p[1] == ',') {
      chunk[held++] = static_cast<char>(value);
      p += 2;
      continue;
    }
    ++p;
    unsigned digit = 0;
    while (p != end && (digit = static_cast<unsigned char>(*p - '0')) <= 9 && value <= kLargest) {
      value = value * 10 + digit;
      ++p;
    }
    if (p == end || value > kLargest) break;
    chunk[held++] = static_cast<char>(value);
    if (*p == ']') {
      cursor = p + 1;
      if (m_values.empty()) {
        out.becomeCompactList(std::string_view(chunk, held));
      } else {
        m_values.append(chunk, held);
        out.becomeCompactList(m_values);
      }
      return true;
    }
    if (*p != ',') break;
    ++p;
  }
  return false;
}

bool TermReader::scanPlainList(Term& out, const char*& cursor, const char* end, int depth, int& height) {
  // Board rows, the bulk of every request, take the compact form.
  if (scanSmallInts(out, cursor, end)) {
    m_lastCount = out.name.size();
    height = 1;
    return true;
  }
  constexpr int kPlainDigits = 18;  // always fits in 64 bits
  std::vector<Term>& items = out.args;
  const char* p = cursor;
  size_t n = 0;
  int inner = 0;
  if (items.capacity() == 0) items.reserve(std::clamp(m_lastCount, kMinElements, kMaxGuessedElements));
  for (;;) {
    if (p == end || !countPart()) break;
    Term& item = n < items.size() ? items[n] : items.emplace_back();
    if (*p == '[') {
      int h = 0;
      cursor = p + 1;
      bool plain = depth < kMaxTermDepth && scanPlainList(item, cursor, end, depth + 1, h);
      p = cursor;
      if (!plain) break;
      inner = std::max(inner, h);
    } else {
      bool negative = *p == '-';
      if (negative) ++p;
      const char* first = p;
      int64_t value = 0;
      unsigned digit = 0;
      while (p != end && (digit = static_cast<unsigned char>(*p - '0')) <= 9 && p - first < kPlainDigits) {
        value = value * 10 + digit;
        ++p;
      }
      // Longer numbers go the general way, which keeps their digits.
      if (p == first || (p != end && static_cast<unsigned char>(*p - '0') <= 9)) break;
      setInteger(item, negative ? -value : value);
    }
    ++n;
    if (p == end) break;
    if (*p == ']') {
      cursor = p + 1;
      if (n != items.size()) items.resize(n);
      if (out.kind != TermKind::List) out.become(TermKind::List);
      out.name.clear();  // no longer compact
      m_lastCount = n;
      height = inner + 1;
      return true;
    }
    if (*p != ',') break;
    ++p;
  }
  cursor = p;
  return false;
}

bool TermReader::parseElements(std::vector<Term>& items, int depth, int& inner) {
  // Sibling lists tend to have one length (the rows of a board).
  if (items.capacity() == 0) items.reserve(std::clamp(m_lastCount, kMinElements, kMaxGuessedElements));
  size_t n = 0;
  for (;;) {
    if (n == items.size()) items.emplace_back();
    int h = 0;
    if (!parseTerm(items[n], depth, h)) return false;
    ++n;
    inner = std::max(inner, h);
    if (m_tok.kind != TokenKind::Comma) break;
    advance();
  }
  items.resize(n);
  m_lastCount = n;
  return true;
}

bool TermReader::parseList(Term& out, int depth, int& height) {
  int inner = 0;
  if (!parseElements(out.args, depth, inner)) return false;
  if (m_tok.kind != TokenKind::CloseBracket) return fail(notSeparator(m_tok.kind, "expected \",\" or \"]\""));
  advance();
  out.become(TermKind::List);
  height = inner + 1;
  return true;
}

}  // namespace korvo::wire
