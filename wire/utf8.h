#pragma once
// UTF-8 encoding of one code point, for texts built from code points.

#include <cstdint>
#include <string>

namespace korvo::wire {

// Appends the UTF-8 bytes of `codePoint` (at most U+1FFFFF) to `out`.
void appendUtf8(std::string& out, uint32_t codePoint);

}  // namespace korvo::wire
