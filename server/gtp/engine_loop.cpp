#include "server/gtp/engine_loop.h"

#include <vector>

#include "gtp/line_reader.h"

namespace korvo::gtp_motor {
namespace {

constexpr size_t kPedacoBytes = size_t{64} << 10;
constexpr std::string_view kPrefixo = "korvo_gtp: ";

}  // namespace

int corre_motor(Sessao& sessao, const std::function<Pedaco(char*, size_t)>& le, std::ostream& saida,
                std::ostream& erros) {
  gtp::LineReader leitor;
  std::vector<char> buf(kPedacoBytes);
  // Answers every line the reader holds; false once quit is answered.
  auto responde = [&]() {
    while (auto linha = leitor.next()) {
      const std::string resposta =
          linha->tooLong ? sessao.recusa_linha_longa(linha->text) : sessao.responde(linha->text);
      if (!resposta.empty()) saida << resposta << std::flush;
      if (sessao.terminou()) return false;
    }
    return true;
  };
  for (;;) {
    const Pedaco p = le(buf.data(), buf.size());
    if (!p.erro.empty()) {
      erros << kPrefixo << "cannot read standard input: " << p.erro << "\n";
      return 1;
    }
    if (p.bytes == 0) break;
    leitor.feed(std::string_view(buf.data(), p.bytes));
    if (!responde()) return 0;
  }
  // The end of input is quit; a last line without LF is still a command.
  const bool cortada = leitor.dropping();
  leitor.finish();
  if (!responde()) return 0;
  // Neither a cut line nor a NUL byte comes from a controller.
  if (!cortada && leitor.nulBytes() == 0) return 0;
  erros << kPrefixo << "input ended abnormally:";
  if (cortada) erros << " inside a line longer than " << gtp::LineReader::kMaxLineBytes << " bytes";
  if (cortada && leitor.nulBytes() > 0) erros << ";";
  if (leitor.nulBytes() > 0)
    erros << " it held " << leitor.nulBytes() << " NUL bytes, which GTP text never has";
  erros << "\n";
  return 1;
}

}  // namespace korvo::gtp_motor
