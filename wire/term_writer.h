#pragma once
// Writes terms as text. The quoted form reads back as the same term; both
// forms put no layout inside lists and compound terms, so a list of lists
// of digits comes out as a BoardText.
//
// Floats: the shortest digits that read back to the same value, with a
// decimal point and a digit after it; exponent notation when the exponent
// is below -4 or at least 15 (1.0e15, 1.5e-7); "inf", "-inf", "nan".
// Variables: "_" and digits. A name that already is "_" and digits is kept;
// other names get fresh numbers in the order they first appear, and each
// anonymous "_" gets one of its own.
// A compound term without arguments is written as its functor alone.

#include <string>

#include "wire/term.h"

namespace korvo::wire {

// The reply form: atoms quoted where the reader needs it ('Hello world').
std::string writeQuoted(const Term& t);
// The log form: the same with atoms never quoted.
std::string writePlain(const Term& t);

void appendQuoted(std::string& out, const Term& t);
void appendPlain(std::string& out, const Term& t);

}  // namespace korvo::wire
