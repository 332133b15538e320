// korvo_gtp's main loop over input that no controller sends: lines past the
// bound, NUL streams, a read error; and the program itself on a NUL stream.

#include "server/gtp/engine_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "gtp/line_reader.h"

namespace korvo::gtp_motor {
namespace {

// Input made of pieces, each repeated a number of times, then its end or
// a read error; nothing is held beyond one piece.
struct Parte {
  std::string bytes;
  size_t vezes = 1;
};
struct Entrada {
  std::vector<Parte> partes;
  std::string erro_final;  // a read error after the pieces, if not empty
};

struct Fonte {
  std::vector<Parte> partes;
  std::string erro_final;
  size_t parte = 0, vez = 0, deslocamento = 0;
  Pedaco operator()(char* buf, size_t n) {
    while (parte < partes.size() && vez == partes[parte].vezes) {
      ++parte;
      vez = 0;
    }
    if (parte == partes.size()) return Pedaco{0, erro_final};
    const std::string& b = partes[parte].bytes;
    const size_t k = std::min(n, b.size() - deslocamento);
    std::memcpy(buf, b.data() + deslocamento, k);
    deslocamento += k;
    if (deslocamento == b.size()) {
      deslocamento = 0;
      ++vez;
    }
    return Pedaco{k, {}};
  }
};

struct Corrida {
  int estado;
  std::string saida, erros;
};

Corrida corre(const Entrada& entrada) {
  Sessao s(1, Aleatorio());
  std::ostringstream saida, erros;
  Fonte fonte{entrada.partes, entrada.erro_final};
  const int estado = corre_motor(s, std::ref(fonte), saida, erros);
  return {estado, saida.str(), erros.str()};
}

const std::string kLonga(gtp::LineReader::kMaxLineBytes + 1, 'x');

TEST(EngineLoop, LongLinesFailAndTheSessionGoesOn) {
  const struct {
    const char* nome;
    Entrada entrada;
    Corrida esperado;
  } casos[] = {
      {"plain end",
       {{{"1 name\n2 boardsize 5\nquery_boardsize", 1}}, ""},
       {0, "=1 Korvo\n\n=2\n\n= 5\n\n", ""}},
      {"quit stops reading", {{{"quit\nname\n", 1}}, ""}, {0, "=\n\n", ""}},
      {"long line keeps its id",
       {{{"7 name " + kLonga + "\n8 name\n", 1}}, ""},
       {0, "?7 command line too long\n\n=8 Korvo\n\n", ""}},
      {"long line in pieces",
       {{{"boardsize 5\n", 1}, {"play b c3 ", 1}, {std::string(1000, ' '), 100}, {"\nlist_stones b\n", 1}},
        ""},
       // The cut move is not played.
       {0, "=\n\n? command line too long\n\n=\n\n", ""}},
      {"input ends in a long line",
       {{{"name\n" + kLonga, 1}}, ""},
       {1, "= Korvo\n\n? command line too long\n\n",
        "korvo_gtp: input ended abnormally: inside a line longer than 65536 bytes\n"}},
      {"NUL stream, 64 MiB",
       {{{"name\n", 1}, {std::string(1 << 20, '\0'), 64}}, ""},
       {1, "= Korvo\n\n? command line too long\n\n",
        "korvo_gtp: input ended abnormally: inside a line longer than 65536 bytes; it held 67108864 NUL "
        "bytes, "
        "which GTP text never has\n"}},
      {"NUL bytes in short lines",
       {{{std::string("na\0me\n", 6), 1}}, ""},
       {1, "= Korvo\n\n",
        "korvo_gtp: input ended abnormally: it held 1 NUL bytes, which GTP text never has\n"}},
      {"read error",
       {{{"name\n", 1}}, "Input/output error"},
       {1, "= Korvo\n\n", "korvo_gtp: cannot read standard input: Input/output error\n"}},
  };
  for (const auto& c : casos) {
    const Corrida r = corre(c.entrada);
    EXPECT_EQ(r.estado, c.esperado.estado) << c.nome;
    EXPECT_EQ(r.saida, c.esperado.saida) << c.nome;
    EXPECT_EQ(r.erros, c.esperado.erros) << c.nome;
  }
}

}  // namespace
}  // namespace korvo::gtp_motor
