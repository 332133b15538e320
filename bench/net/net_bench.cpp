// Round trips with the client's framing over loopback. The first two run the
// socket loop in this process on a free port with a null log; the last one
// measures the resident memory of the real program over a thousand games.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "server/net/arguments.h"
#include "server/net/server_loop.h"
#include "server/rules/board.h"
#include "tests/net/server_process.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo {
namespace {

class NuloBuf : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

using teste::Cliente;

std::string vazio(int n) { return wire::writeQuoted(termo_tabuleiro(Tabuleiro(n))); }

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

// The socket loop in a thread of this process, on a free port.
class ServidorEmProcesso {
 public:
  ServidorEmProcesso() : m_log(&m_nulo), m_servidor(m_log, m_paragem) {
    std::promise<uint16_t> porta;
    auto futura = porta.get_future();
    m_thread = std::thread([&] {
      bool dada = false;
      m_servidor.corre("127.0.0.1", "127.0.0.1", 0, [&](uint16_t p) {
        porta.set_value(p);
        dada = true;
      });
      // A loop that could not listen gives port 0, which the benchmark skips.
      if (!dada) porta.set_value(0);
    });
    m_porta = futura.get();
  }
  ~ServidorEmProcesso() {
    m_paragem.pede();
    m_thread.join();
  }
  uint16_t porta() const { return m_porta; }

 private:
  NuloBuf m_nulo;
  std::ostream m_log;
  Paragem m_paragem;
  ServidorSocket m_servidor;
  std::thread m_thread;
  uint16_t m_porta = 0;
};

// One client connected to its own in-process loop.
struct Sessao {
  ServidorEmProcesso servidor;
  Cliente c;
  bool ligada = servidor.porta() != 0 && c.liga(servidor.porta());
};

void mede(benchmark::State& state, Cliente& c, const std::string& pedido, const std::string& prefixo) {
  std::vector<double> tempos;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::string r = c.pede(pedido);
    tempos.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (r.rfind(prefixo, 0) != 0) {
      state.SkipWithError(("unexpected reply: " + r.substr(0, 80)).c_str());
      break;
    }
  }
  if (tempos.empty()) return;
  std::nth_element(tempos.begin(), tempos.begin() + static_cast<long>(tempos.size() / 2), tempos.end());
  state.counters["median_ms"] = tempos[tempos.size() / 2];
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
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

long vm_rss_kb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string linha;
  while (std::getline(f, linha))
    if (linha.rfind("VmRSS:", 0) == 0) return std::stol(linha.substr(6));
  return -1;
}

std::string pasta_do_programa() {
  char buf[4096] = {};
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string s(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return s.substr(0, s.rfind('/'));
}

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
    test::ChildProcess servidor(pasta_do_programa() + "/../bin/korvo_server", {{"KORVO_HOST", "127.0.0.1"}},
                                {}, test::ChildOutput::Discarded);
    if (!servidor.started()) return state.SkipWithError("cannot start korvo_server");
    // A child that could not bind has ended by now; its port belongs to
    // another program, whose answers must not be measured.
    if (servidor.waitForExit(std::chrono::milliseconds(200)))
      return state.SkipWithError("korvo_server ended: port 60001 busy?");
    Cliente c;
    bool ok = c.liga(kPorta) && um_jogo(c);
    const long antes = vm_rss_kb(servidor.pid());
    for (int i = 1; ok && i < 1000; ++i) ok = um_jogo(c);
    const long depois = vm_rss_kb(servidor.pid());
    c.pede("hastalavista");
    servidor.stop(std::chrono::milliseconds(teste::kEsperaMs));
    if (!ok) return state.SkipWithError("a game failed");
    state.counters["rss_first_game_kb"] = static_cast<double>(antes);
    state.counters["rss_after_1000_kb"] = static_cast<double>(depois);
  }
}
BENCHMARK(BM_MemoriaMilJogos)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvo
