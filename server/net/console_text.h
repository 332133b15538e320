#pragma once
// Console lines hold request and reply texts that came from the network. A
// line is kept to one line of printable text: control characters, the line
// and paragraph separators, the bidirectional overrides and isolates, and
// bytes that are not UTF-8 are written as escapes in the term syntax (\n,
// \t, \0\, \x1b\, \x2028\, \x202e\, ...); every other printable UTF-8 text,
// backslashes included, is written unchanged.

#include <string>
#include <string_view>

namespace korvo {

// Escapes `linha` in place where it needs it; `trabalho` is scratch space
// kept between calls. A line that needs no escape is not copied.
void escapa_linha_de_consola(std::string& linha, std::string& trabalho);

// The same as a new string, for tests and single lines.
std::string linha_de_consola(std::string_view texto);

}  // namespace korvo
