// Arbitrary bytes as the user's motores.conf. Checks that every engine read
// has a name the menu can show and a program to run, that problems name
// lines of the text in order, and that each command read splits the same
// again once its words are quoted back.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/engine/command_line.h"
#include "client/engine/engine_list.h"

namespace {

using namespace korvo::engine;

void check(bool ok) {
  if (!ok) std::abort();
}

// One word in single quotes, a quote inside written as '\''.
std::string quote(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const EngineConfig config = parseEngineConfig(text);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  int last = 0;
  for (const ConfigProblem& p : config.problems) {
    check(p.line > last && static_cast<size_t>(p.line) <= lines && !p.message.empty());
    last = p.line;
  }
  for (const EngineSpec& e : config.engines) {
    check(!e.name.empty() && e.name.size() <= 4 * kMaxEngineNameLength);
    check(!e.argv.empty() && e.levels == 0);
    std::string quoted;
    for (const std::string& word : e.argv) {
      check(word.find('\0') == std::string::npos);
      quoted += quote(word) + " ";
    }
    const CommandLine again = splitCommandLine(quoted);
    check(again.ok() && again.words == e.argv);
  }
  return 0;
}
