// Arbitrary lines into a GTP session. Checks that every line gets no reply
// exactly when it is blank after preprocessing, that every reply is one
// well-formed reply echoing the command's id, and that nothing but quit
// ends the session.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "gtp/command.h"
#include "server/gtp/session.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Enough lines for a game's worth of commands, few enough that level 6 on
// the largest board stays fast.
constexpr int kMaxLines = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  korvo::gtp_motor::Sessao sessao(6, korvo::Aleatorio());
  size_t i = 0;
  for (int n = 0; n < kMaxLines && i < bytes.size(); ++n) {
    size_t end = bytes.find('\n', i);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(i, end - i);
    i = end + 1;
    const auto command = korvo::gtp::parseCommand(line);
    // The fuzzer writes no files.
    if (command && command->name == "printsgf" && !command->args.empty()) continue;
    const std::string reply = sessao.responde(line);
    if (!command) {
      check(reply.empty());
      continue;
    }
    check(reply.size() >= 3 && (reply[0] == '=' || reply[0] == '?'));
    check(reply.find("\n\n") == reply.size() - 2);
    const std::string id = command->id ? std::to_string(*command->id) : "";
    check(reply.compare(1, id.size(), id) == 0);
    check(reply[1 + id.size()] == ' ' || reply[1 + id.size()] == '\n');
    check(sessao.terminou() == (command->name == "quit"));
    if (sessao.terminou()) break;
  }
  return 0;
}
