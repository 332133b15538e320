#pragma once
// The term value of the protocol: integers (of any length), floats, atoms,
// variables, lists and compound terms. `[]` is the empty-list atom.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::wire {

enum class TermKind { Integer, Float, Atom, Variable, List, Compound };

struct Term {
  TermKind kind = TermKind::Atom;
  // Integer: the value when it fits in 64 bits (`bigDigits` empty); otherwise
  // `bigDigits` holds the canonical decimal digits, '-' first when negative.
  int64_t integer = 0;
  std::string bigDigits;
  double real = 0.0;       // Float
  std::string name;        // Atom name, Variable name, Compound functor
  std::vector<Term> args;  // List elements, Compound arguments

  static Term makeInteger(int64_t v) {
    Term t;
    t.kind = TermKind::Integer;
    t.integer = v;
    return t;
  }
  static Term makeBigInteger(std::string digits) {
    Term t;
    t.kind = TermKind::Integer;
    t.bigDigits = std::move(digits);
    return t;
  }
  static Term makeFloat(double v) {
    Term t;
    t.kind = TermKind::Float;
    t.real = v;
    return t;
  }
  static Term makeAtom(std::string n) {
    Term t;
    t.kind = TermKind::Atom;
    t.name = std::move(n);
    return t;
  }
  static Term makeVariable(std::string n) {
    Term t;
    t.kind = TermKind::Variable;
    t.name = std::move(n);
    return t;
  }
  static Term makeList(std::vector<Term> elements) {
    Term t;
    t.kind = TermKind::List;
    t.args = std::move(elements);
    return t;
  }
  static Term makeCompound(std::string functor, std::vector<Term> arguments) {
    Term t;
    t.kind = TermKind::Compound;
    t.name = std::move(functor);
    t.args = std::move(arguments);
    return t;
  }

  // Makes this a term of kind k, clearing the fields k does not use and
  // keeping the storage of those it does: refills a term in place.
  void become(TermKind k) {
    if (k != TermKind::Integer) {
      integer = 0;
      bigDigits.clear();
    }
    if (k != TermKind::Float) real = 0.0;
    if (k != TermKind::Atom && k != TermKind::Variable && k != TermKind::Compound) name.clear();
    if (k != TermKind::List && k != TermKind::Compound) args.clear();
    kind = k;
  }

  bool isAtom(std::string_view n) const { return kind == TermKind::Atom && name == n; }
  bool isCompound(std::string_view f, size_t arity) const {
    return kind == TermKind::Compound && name == f && args.size() == arity;
  }
  bool isInteger() const { return kind == TermKind::Integer; }
  bool isNumber() const { return kind == TermKind::Integer || kind == TermKind::Float; }
  // The decimal digits of an integer, whatever its size.
  std::string integerDigits() const { return bigDigits.empty() ? std::to_string(integer) : bigDigits; }

  friend bool operator==(const Term&, const Term&) = default;
};

}  // namespace korvo::wire
