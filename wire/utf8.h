#pragma once
// UTF-8 encoding of one code point, for texts built from code points, and
// texts cut to a length without splitting a character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvo::wire {

// Appends the UTF-8 bytes of `codePoint` (at most U+1FFFFF) to `out`.
void appendUtf8(std::string& out, uint32_t codePoint);

// The sign that ends a text that was cut: "…".
inline constexpr std::string_view kEllipsis = "\u2026";

// `text` when it has at most `maxBytes` bytes; otherwise its longest start
// that leaves room for "…" without splitting a multibyte sequence, then
// "…" (stray continuation bytes count as characters of their own).
std::string cutUtf8(std::string_view text, size_t maxBytes);

}  // namespace korvo::wire
