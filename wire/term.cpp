/*
 * Keeps the two forms of a list interchangeable: smallIntAt turns one stored byte into an Integer
 * term, and expansion, element access and comparison all build on it.
 */
#include "wire/term.h"

namespace korvo::wire {

namespace {

Term smallIntAt(std::string_view values, size_t i) {
  // Through unsigned char, byte 200 stays 200 where char is signed.
  return Term::makeInteger(static_cast<unsigned char>(values[i]));
}

}  // namespace

void Term::expandList() {
  if (!isCompactList()) return;
  args.resize(name.size());
  for (size_t i = 0; i < name.size(); ++i) args[i] = smallIntAt(name, i);
  // Cleared last: the loop reads the elements from `name`.
  name.clear();
}

// `i` must be below elementCount(); nothing checks it here.
Term Term::element(size_t i) const { return isCompactList() ? smallIntAt(name, i) : args[i]; }

bool operator==(const Term& a, const Term& b) {
  if (a.kind != b.kind || a.integer != b.integer || a.bigDigits != b.bigDigits || a.real != b.real)
    return false;
  if (a.isCompactList() == b.isCompactList()) return a.name == b.name && a.args == b.args;
  // One compact, one with its elements as terms.
  const Term& compact = a.isCompactList() ? a : b;
  const Term& expanded = a.isCompactList() ? b : a;
  if (compact.name.size() != expanded.args.size()) return false;
  for (size_t i = 0; i < expanded.args.size(); ++i)
    if (!(expanded.args[i] == smallIntAt(compact.name, i))) return false;
  return true;
}

}  // namespace korvo::wire
