#include "wire/term_reader.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace korvo::wire {

namespace {

constexpr const char* kTooDeep = "terms nested deeper than 256";

// Tokens that may follow a complete term.
bool closesTerm(TokenKind k) {
  return k == TokenKind::Comma || k == TokenKind::CloseParen || k == TokenKind::CloseBracket ||
         k == TokenKind::Bar || k == TokenKind::End;
}

const char* unexpected(TokenKind k) {
  switch (k) {
    case TokenKind::End: return "term ends before it is complete";
    case TokenKind::EndOfInput: return "input ends inside a term";
    case TokenKind::CloseParen:
    case TokenKind::CloseBracket:
    case TokenKind::CloseBrace: return "unbalanced bracket";
    case TokenKind::OpenBrace: return "braces are not accepted";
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
    case TokenKind::CloseBracket:
    case TokenKind::CloseBrace: return unexpected(k);
    default: return expected;
  }
}

}  // namespace

ReadResult TermReader::read() {
  ReadResult r;
  m_lexer.beginTerm();
  advance();
  if (m_tok.kind == TokenKind::EndOfInput) {
    r.ok = true;
    r.endOfInput = true;
    r.term = Term::makeAtom("end_of_file");
    return r;
  }
  int height = 0;
  bool good = parseTerm(r.term, 0, height);
  if (good && m_tok.kind != TokenKind::End) {
    good = fail(m_tok.kind == TokenKind::SymbolName || m_tok.kind == TokenKind::Name
                    ? "operator or text after a complete term"
                    : unexpected(m_tok.kind));
  }
  m_pending.clear();
  m_heights.clear();
  if (good) {
    r.ok = true;
    return r;
  }
  r.term = Term{};
  r.message = std::move(m_message);
  r.position = m_errorAt;
  // Drop the rest of the faulty term, up to its full stop.
  m_lexer.setDiscarding(true);
  while (m_tok.kind != TokenKind::End && m_tok.kind != TokenKind::EndOfInput) advance();
  return r;
}

bool TermReader::fail(const char* message, uint64_t position) {
  m_message = message;
  m_errorAt = position;
  return false;
}

std::vector<Term> TermReader::takePending(size_t first) {
  auto from = m_pending.begin() + static_cast<std::ptrdiff_t>(first);
  std::vector<Term> out(std::make_move_iterator(from), std::make_move_iterator(m_pending.end()));
  m_pending.erase(from, m_pending.end());
  return out;
}

bool TermReader::parseTerm(Term& out, int depth, int& height) {
  height = 0;
  switch (m_tok.kind) {
    case TokenKind::Integer:
      out.kind = TermKind::Integer;
      if (m_tok.bigInteger)
        out.bigDigits.assign(m_tok.text);
      else
        out.integer = m_tok.integer;
      advance();
      return true;
    case TokenKind::Float:
      out.kind = TermKind::Float;
      out.real = m_tok.real;
      advance();
      return true;
    case TokenKind::Variable:
      out.kind = TermKind::Variable;
      out.name.assign(m_tok.text);
      advance();
      return true;
    case TokenKind::Name:
    case TokenKind::QuotedName:
    case TokenKind::SymbolName: {
      bool symbol = m_tok.kind == TokenKind::SymbolName;
      return parseAtomOrCompound(out, std::string(m_tok.text), symbol, depth, height);
    }
    case TokenKind::OpenBracket:
      if (depth >= kMaxTermDepth) return fail(kTooDeep);
      advance();
      if (m_tok.kind == TokenKind::CloseBracket) return parseAtomOrCompound(out, "[]", false, depth, height);
      return parseList(out, depth + 1, height);
    case TokenKind::OpenBrace:
      advance();
      if (m_tok.kind == TokenKind::CloseBrace) return parseAtomOrCompound(out, "{}", false, depth, height);
      return fail("braces are not accepted");
    case TokenKind::Error:
      return fail(m_tok.message);
    default:
      return fail(unexpected(m_tok.kind));
  }
}

bool TermReader::parseAtomOrCompound(Term& out, std::string&& name, bool symbol, int depth, int& height) {
  uint64_t at = m_tok.position;
  advance();
  if (m_tok.kind == TokenKind::OpenParen && !m_tok.layoutBefore) return parseArguments(out, std::move(name), depth, height);
  // A symbol atom stands as a term only where the term ends: "- 1" or
  // "a :- b" would need operators.
  if (symbol && !closesTerm(m_tok.kind)) return fail("operator where a term is expected", at);
  out.kind = TermKind::Atom;
  out.name = std::move(name);
  height = 0;
  return true;
}

bool TermReader::parseArguments(Term& out, std::string&& functor, int depth, int& height) {
  if (depth >= kMaxTermDepth) return fail(kTooDeep);
  advance();
  size_t first = m_pending.size();
  int inner = 0;
  for (;;) {
    // A deque keeps the reference valid while nested terms add elements.
    Term& arg = m_pending.emplace_back();
    int h = 0;
    if (!parseTerm(arg, depth + 1, h)) return false;
    inner = std::max(inner, h);
    if (m_tok.kind == TokenKind::CloseParen) break;
    if (m_tok.kind != TokenKind::Comma) return fail(notSeparator(m_tok.kind, "expected \",\" or \")\""));
    advance();
  }
  advance();
  out.kind = TermKind::Compound;
  out.name = std::move(functor);
  out.args = takePending(first);
  height = inner + 1;
  return true;
}

bool TermReader::parseList(Term& out, int depth, int& height) {
  size_t first = m_pending.size();
  size_t heightsFirst = m_heights.size();
  int inner = 0;
  for (;;) {
    Term& element = m_pending.emplace_back();
    int h = 0;
    if (!parseTerm(element, depth, h)) return false;
    inner = std::max(inner, h);
    m_heights.push_back(h);
    if (m_tok.kind == TokenKind::Comma) {
      advance();
      continue;
    }
    if (m_tok.kind == TokenKind::CloseBracket || m_tok.kind == TokenKind::Bar) break;
    return fail(notSeparator(m_tok.kind, "expected \",\", \"|\" or \"]\""));
  }
  if (m_tok.kind == TokenKind::CloseBracket) {
    advance();
    m_heights.resize(heightsFirst);
    out.kind = TermKind::List;
    out.args = takePending(first);
    height = inner + 1;
    return true;
  }
  advance();
  Term tail;
  int tailHeight = 0;
  if (!parseTerm(tail, depth, tailHeight)) return false;
  if (m_tok.kind != TokenKind::CloseBracket) return fail(notSeparator(m_tok.kind, "expected \"]\" after a list tail"));
  advance();
  std::vector<Term> elements = takePending(first);
  if (tail.isAtom("[]") || tail.kind == TermKind::List) {
    m_heights.resize(heightsFirst);
    // A proper list as the tail: one list.
    elements.insert(elements.end(), std::make_move_iterator(tail.args.begin()), std::make_move_iterator(tail.args.end()));
    out.kind = TermKind::List;
    out.args = std::move(elements);
    height = std::max(inner + 1, tailHeight);
    return true;
  }
  // Any other tail: a '[|]'(Head, Tail) chain, one level per element, which
  // must stay within the nesting bound like any other term.
  size_t n = elements.size();
  int chain = static_cast<int>(n) + tailHeight;
  for (size_t i = 0; i < n; ++i) chain = std::max(chain, static_cast<int>(i) + 1 + m_heights[heightsFirst + i]);
  m_heights.resize(heightsFirst);
  if (depth - 1 + chain > kMaxTermDepth) return fail(kTooDeep, m_tok.position);
  Term link = std::move(tail);
  for (size_t i = n; i-- > 0;) {
    std::vector<Term> pair;
    pair.reserve(2);
    pair.push_back(std::move(elements[i]));
    pair.push_back(std::move(link));
    link = Term::makeCompound("[|]", std::move(pair));
  }
  out = std::move(link);
  height = chain;
  return true;
}

}  // namespace korvo::wire
