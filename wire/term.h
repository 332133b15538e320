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
  double real = 0.0;  // Float
  // Atom name, Variable name, Compound functor. A list whose elements are
  // all integers 0..255 may hold them here instead, one byte each, with
  // `args` empty (see smallInts): a board row costs 19 bytes, not 19 terms.
  std::string name;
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

  // A list whose elements are in smallInts().
  bool isCompactList() const { return kind == TermKind::List && !name.empty(); }
  // The elements of a compact list, one byte each; empty for a list that
  // holds them as terms.
  std::string_view smallInts() const {
    return kind == TermKind::List ? std::string_view(name) : std::string_view();
  }
  // Makes this the list of `values`, each 0..255, in compact form.
  void becomeCompactList(std::string_view values) {
    if (kind != TermKind::List) become(TermKind::List);
    args.clear();
    name.assign(values);
  }
  // Moves the elements of a compact list into `args`; other terms stay.
  void expandList();
  // Elements of a list or arguments of a compound term, whichever form
  // holds them.
  size_t elementCount() const { return isCompactList() ? name.size() : args.size(); }
  // Element i of a list, or argument i of a compound term, as a value.
  Term element(size_t i) const;

  bool isAtom(std::string_view n) const { return kind == TermKind::Atom && name == n; }
  bool isCompound(std::string_view f, size_t arity) const {
    return kind == TermKind::Compound && name == f && args.size() == arity;
  }
  bool isInteger() const { return kind == TermKind::Integer; }

  // A compact list equals the same list with its elements as terms.
  friend bool operator==(const Term& a, const Term& b);
};

}  // namespace korvo::wire
