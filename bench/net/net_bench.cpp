// Round trips with the client's framing over loopback. The first two run the
// socket loop in this process on a free port with a null log; the last one
// measures the resident memory of the real program over a thousand games.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/net/in_process_server.h"
#include "server/net/arguments.h"
#include "server/rules/board.h"
#include "tests/net/server_process.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo {
namespace {

using bench::mede;
using bench::Sessao;
using bench::vazio;
using teste::Cliente;

// The new board and the number of captured stones of a servidor_jogada_valida
// reply; no board when the move was refused.
struct Resultado {
  std::string novo;
  int capturadas = 0;
};
Resultado le_resultado(const std::string& resposta) {
  wire::StringSource fonte(resposta);
  wire::TermReader leitor(fonte);
  wire::ReadResult r = leitor.read();
  if (!r.ok || !r.term.isCompound("servidor_jogada_valida", 2)) return {};
  const wire::Term& cap = r.term.args[1];
  return {wire::writeQuoted(r.term.args[0]),
          cap.kind == wire::TermKind::List ? static_cast<int>(cap.args.size()) : 0};
}

// Plays `lances` computer moves from the empty board; gives (prev, cur) and
// the colour to move next.
struct Posicao {
  std::string prev, cur;
  int cor = 2;
};
Posicao joga(Cliente& c, int n, int lances) {
  Posicao p{vazio(n), vazio(n), 2};
  int capturas[3] = {0, 0, 0};
  for (int i = 0; i < lances; ++i) {
    std::string r =
        c.pede("servidor_pede_jogada(" + p.prev + "," + p.cur + "," + std::to_string(p.cor) + ")");
    int x = 0, y = 0, k = 2;
    if (std::sscanf(r.c_str(), "servidor_pede_jogada(%d,%d,%d)", &x, &y, &k) != 3) k = 2;
    std::string v = c.pede("servidor_jogada_valida(" + p.prev + "," + p.cur + "," + std::to_string(p.cor) +
                           "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(k) + "," +
                           std::to_string(capturas[p.cor]) + ")");
    Resultado res = le_resultado(v);
    if (res.novo.empty()) break;
    if (k == 1) capturas[p.cor] += res.capturadas;
    p.prev = p.cur;
    p.cur = res.novo;
    p.cor = p.cor == 2 ? 1 : 2;
  }
  return p;
}

// Target: at least 20,000 round trips per second.
void BM_JogadaValida19(benchmark::State& state) {
  Sessao s;
  if (!s.ligada) return state.SkipWithError("no server");
  Cliente& c = s.c;
  c.pede("servidor_inicializa(2,2,19)");
  Posicao p = joga(c, 19, 120);
  // A legal stone for the colour to move: the computer's own choice.
  std::string r =
      c.pede("servidor_jogadas_validas(" + p.prev + "," + p.cur + "," + std::to_string(p.cor) + ")");
  int x = 0, y = 0;
  if (std::sscanf(r.c_str(), "servidor_jogadas_validas([[%d,%d]", &x, &y) != 2)
    return state.SkipWithError("no point");
  mede(state, c,
       "servidor_jogada_valida(" + p.prev + "," + p.cur + "," + std::to_string(p.cor) + "," +
           std::to_string(x) + "," + std::to_string(y) + ",1,0)",
       "servidor_jogada_valida([");
}
BENCHMARK(BM_JogadaValida19)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Target: median at most 1 ms.
void BM_PedeJogadaNivel6(benchmark::State& state) {
  Sessao s;
  if (!s.ligada) return state.SkipWithError("no server");
  Cliente& c = s.c;
  c.pede("servidor_inicializa(6,6,19)");
  Posicao p = joga(c, 19, 120);
  mede(state, c, "servidor_pede_jogada(" + p.prev + "," + p.cur + "," + std::to_string(p.cor) + ")",
       "servidor_pede_jogada(");
}
BENCHMARK(BM_PedeJogadaNivel6)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor under the others: a request without boards.
void BM_PedidoCurto(benchmark::State& state) {
  Sessao s;
  if (!s.ligada) return state.SkipWithError("no server");
  Cliente& c = s.c;
  mede(state, c, "servidor_inicializa(3,3,19)", "servidor_inicializa_ok");
}
BENCHMARK(BM_PedidoCurto)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One game: a new game, computer moves, a mark and the score.
bool um_jogo(Cliente& c) {
  if (c.pede("servidor_inicializa(3,2,9)") != "servidor_inicializa_ok.\n") return false;
  Posicao p = joga(c, 9, 36);
  size_t pedra = p.cur.find_first_of("12");
  if (pedra == std::string::npos) return false;
  // Cell i of a 9 x 9 BoardText sits at 2 + 20 * row + 2 * column.
  int linha = static_cast<int>((pedra - 1) / 20), coluna = static_cast<int>((pedra - 2 - 20 * linha) / 2);
  std::string m = c.pede("servidor_marca(" + p.cur + "," + std::to_string(coluna + 1) + "," +
                         std::to_string(linha + 1) + ")");
  if (m.rfind("servidor_marca(", 0) != 0) return false;
  return c.pede("servidor_pontuacao(" + m.substr(15, 181) + ",0)").rfind("servidor_pontuacao(", 0) == 0;
}

// The real program, its console to /dev/null, over a thousand games on port
// 60001. Targets: at most 10 MB resident, not growing.
void BM_MemoriaMilJogos(benchmark::State& state) {
  for (auto _ : state) {
    std::string erro;
    auto servidor = bench::servidor_real(erro);
    if (!servidor) return state.SkipWithError(erro.c_str());
    Cliente c;
    bool ok = c.liga(kPorta) && um_jogo(c);
    const long antes = bench::memoria_kb(servidor->pid(), "VmRSS:");
    for (int i = 1; ok && i < 1000; ++i) ok = um_jogo(c);
    const long depois = bench::memoria_kb(servidor->pid(), "VmRSS:");
    c.pede("hastalavista");
    servidor->stop(std::chrono::milliseconds(teste::kEsperaMs));
    if (!ok) return state.SkipWithError("a game failed");
    state.counters["rss_first_game_kb"] = static_cast<double>(antes);
    state.counters["rss_after_1000_kb"] = static_cast<double>(depois);
  }
}
BENCHMARK(BM_MemoriaMilJogos)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvo
