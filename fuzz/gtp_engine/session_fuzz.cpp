// Arbitrary lines into a GTP session. Checks that every line gets no reply
// exactly when it is blank after preprocessing, that every reply is one
// well-formed reply echoing the command's id, and that nothing but quit
// ends the session. Replies that stream (live analysis) are read from the
// session's output the way a controller reads them: each ends at the
// first empty line after it.

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "gtp/command.h"
#include "server/gtp/session.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Enough lines for a game's worth of commands, few enough that level 6 on
// the largest board stays fast.
constexpr int kMaxLines = 48;
constexpr double kEscalaBusca = 1e-5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // One thread and a sliver of the search's budgets keep every input fast.
  korvo::gtp_motor::OpcoesForte forte;
  forte.threads = 1;
  forte.escala = kEscalaBusca;
  korvo::gtp_motor::Sessao sessao(6, korvo::Aleatorio(), forte);
  std::mutex trava;
  std::string saida;  // everything the session wrote, streamed or returned
  sessao.define_saida([&](std::string_view s) {
    std::lock_guard<std::mutex> t(trava);
    saida += s;
  });
  const auto escreve = [&](const std::string& s) {
    std::lock_guard<std::mutex> t(trava);
    saida += s;
  };
  std::vector<std::string> ids;  // of the commands that must get a reply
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
    escreve(reply);
    if (!command) {
      check(reply.empty());
      continue;
    }
    ids.push_back(command->id ? std::to_string(*command->id) : "");
    check(sessao.terminou() == (command->name == "quit"));
    if (sessao.terminou()) break;
  }
  sessao.termina();
  // One reply per command, in order, each "=id" or "?id" and its text up to
  // the empty line that ends it.
  size_t inicio = 0;
  for (const std::string& id : ids) {
    const size_t fim = saida.find("\n\n", inicio);
    check(fim != std::string::npos);
    const std::string_view reply = std::string_view(saida).substr(inicio, fim + 2 - inicio);
    check(reply.size() >= 3 && (reply[0] == '=' || reply[0] == '?'));
    check(reply.compare(1, id.size(), id) == 0);
    check(reply[1 + id.size()] == ' ' || reply[1 + id.size()] == '\n');
    inicio = fim + 2;
  }
  check(inicio == saida.size());
  return 0;
}
