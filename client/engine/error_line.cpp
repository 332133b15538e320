/*
 * Turns text into bounded, escaped single lines on standard error; the problem list goes through
 * writeErrorLine too, so file contents get the same treatment.
 */
#include "client/engine/error_line.h"

#include <cstdio>

#include "server/net/console_text.h"
#include "wire/utf8.h"

namespace korvo::engine {

std::string errorLine(std::string_view text) {
  return linha_de_consola(wire::cutUtf8(text, kMostErrorLineBytes));
}

void writeErrorLine(std::string_view text) {
  std::string line = errorLine(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void writeProblemLines(std::string_view prefix, const std::vector<std::string>& shown, size_t count) {
  for (const std::string& problem : shown) writeErrorLine(std::string(prefix) + problem);
  // With 3 shown of 5, the last line counts 2; the test also keeps the unsigned subtraction from
  // wrapping.
  if (count > shown.size())
    writeErrorLine(std::string(prefix) + std::to_string(count - shown.size()) +
                   " more lines could not be read");
}

}  // namespace korvo::engine
