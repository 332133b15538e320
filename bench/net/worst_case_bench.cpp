// The costliest requests a client can send, timed over loopback with the
// socket loop in this process, and the resident memory of the real program
// while it answers the largest ones. Targets: every request on a board of
// side 25 or less answers within 50 ms at any level; no request of at most
// 1 MiB takes the server past 64 MB, and after it the server is back at
// 16 MB or less.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/net/in_process_server.h"
#include "tests/net/server_process.h"

namespace korvo {
namespace {

using bench::Cliente;
using bench::mede;
using bench::Sessao;

constexpr int kLado = 25;
constexpr int kAmostras = 101;
constexpr size_t kMiB = size_t{1} << 20;

using Celulas = std::vector<std::vector<int>>;

std::string texto(const Celulas& c) {
  std::string s = "[";
  for (size_t y = 0; y < c.size(); ++y) {
    s += y ? ",[" : "[";
    for (size_t x = 0; x < c[y].size(); ++x) s += (x ? "," : "") + std::to_string(c[y][x]);
    s += "]";
  }
  return s + "]";
}

// Rows alternately all of one colour and one stone of it at alternate
// ends: one chain through the whole board whose every empty point is a
// liberty, so each candidate's liberty flood walks the whole chain.
Celulas pente(int cor) {
  Celulas c(kLado, std::vector<int>(kLado, 0));
  for (int y = 0; y < kLado; ++y) {
    if (y % 2 == 0)
      c[y].assign(kLado, cor);
    else
      c[y][(y / 2) % 2 == 0 ? kLado - 1 : 0] = cor;
  }
  return c;
}

// Alternating white and black stones in every other row: hundreds of
// opponent groups of one to three liberties for the weak-group levels,
// their liberty lists merged with repeats.
Celulas fracos() {
  Celulas c(kLado, std::vector<int>(kLado, 0));
  for (int y = 0; y < kLado; y += 2)
    for (int x = 0; x < kLado; ++x) c[y][x] = x % 2 == 0 ? 1 : 2;
  return c;
}

// Stones in a fixed pseudo-random pattern, about 45% of each colour: many
// small groups, captures and illegal points everywhere.
Celulas denso() {
  Celulas c(kLado, std::vector<int>(kLado, 0));
  uint32_t s = 12345;
  for (auto& linha : c)
    for (int& v : linha) {
      s = s * 1103515245u + 12345u;
      const uint32_t r = (s >> 16) % 100;
      v = r < 45 ? 1 : (r < 90 ? 2 : 0);
    }
  return c;
}

// The black comb with white stones every third point of its open rows:
// each white stone a weak group of two liberties, and every liberty next
// to the one black chain, so the weak-group levels flood that chain for
// each point they weigh before their full scan.
Celulas pente_com_fracos() {
  Celulas c = pente(2);
  for (int y = 1; y < kLado; y += 2)
    for (int x = 1; x < kLado - 1; x += 3) c[y][x] = 1;
  return c;
}

// A white chain of the comb's shape in atari, Black to capture it: the
// greedy levels remove 337 stones on one point.
Celulas atari() {
  Celulas c = pente(1);
  for (auto& linha : c)
    for (int& v : linha)
      if (v == 0) v = 2;
  c[1][0] = 0;
  return c;
}

struct Forma {
  const char* nome;
  std::function<Celulas()> celulas;
  int cor;  // the colour to move
};

const Forma kFormas[] = {
    {"vazio", [] { return Celulas(kLado, std::vector<int>(kLado, 0)); }, 2},
    {"pente_proprio", [] { return pente(2); }, 2},
    {"pente_adversario", [] { return pente(2); }, 1},
    {"fracos", fracos, 2},
    {"pente_com_fracos", pente_com_fracos, 2},
    {"denso", denso, 2},
    {"atari", atari, 2},
};

std::string pedido(const char* nome, const std::string& args) { return std::string(nome) + "(" + args + ")"; }

// One request on a board of side 25 for a computer of `nivel`, timed.
void BM_Pior(benchmark::State& state, const Forma& forma, int nivel, const char* tipo) {
  Sessao s;
  if (!s.ligada) return state.SkipWithError("no server");
  const std::string n = std::to_string(nivel);
  if (s.c.pede("servidor_inicializa(" + n + "," + n + ",25)") != "servidor_inicializa_ok.\n")
    return state.SkipWithError("no new game");
  const std::string b = texto(forma.celulas());
  const std::string cor = std::to_string(forma.cor);
  const std::string t(tipo);
  if (t == "pede_jogada")
    return mede(state, s.c, pedido("servidor_pede_jogada", "[]," + b + "," + cor), "servidor_pede_jogada(");
  if (t == "jogadas_validas")
    return mede(state, s.c, pedido("servidor_jogadas_validas", "[]," + b + "," + cor),
                "servidor_jogadas_validas(");
  if (t == "marca") return mede(state, s.c, pedido("servidor_marca", b + ",1,1"), "servidor_marca(");
  return mede(state, s.c, pedido("servidor_pontuacao", b + ",0"), "servidor_pontuacao(");
}

// Requests of up to 1 MiB built to cost the most memory per byte, each
// with the reply it gets.
struct Hostil {
  const char* nome;
  std::function<std::string()> texto;
  const char* resposta;
};

std::string repetido(const std::string& abre, const std::string& parte, const std::string& fecha,
                     size_t bytes) {
  std::string s = abre;
  while (s.size() + parte.size() + fecha.size() + 1 < bytes) s += parte;
  if (s.back() == ',') s.pop_back();
  return s + fecha;
}

const Hostil kHostis[] = {
    {"listas_aninhadas",
     [] { return repetido("[", std::string(254, '[') + std::string(254, ']') + ",", "]", kMiB); },
     "invalido"},
    {"compostos", [] { return repetido("[", "f(a),", "]", kMiB); }, "invalido"},
    {"inteiros", [] { return repetido("[", "1,", "]", kMiB); }, "invalido"},
    {"atomos_como_tabuleiro", [] { return repetido("servidor_marca([", "a,", "],1,1)", kMiB); }, "invalido"},
    {"controlos_citados", [] { return "'" + std::string(kMiB - 8, '\x01') + "'"; }, "invalido"},
    {"contagem_de_um_mega",
     [] { return "servidor_jogada_valida([],[],2,0,0,2," + std::string(kMiB - 64, '7') + ")"; },
     "servidor_jogada_valida([],[])"},
    {"tabuleiro_723", [] { return "servidor_jogadas_validas([]," + bench::vazio(723) + ",2)"; }, "invalido"},
};

// The round trip of each such request through the in-process loop.
void BM_PedidoHostil(benchmark::State& state, const Hostil& h) {
  Sessao s;
  if (!s.ligada) return state.SkipWithError("no server");
  if (s.c.pede("servidor_inicializa(6,6,25)") != "servidor_inicializa_ok.\n")
    return state.SkipWithError("no new game");
  mede(state, s.c, h.texto(), std::string(h.resposta) + ".\n");
}

// The real program on port 60001, its console to /dev/null: resident
// memory at start, the peak while it answers the request, and after it.
void BM_MemoriaPedidoHostil(benchmark::State& state, const Hostil& h) {
  const std::string t = h.texto();
  for (auto _ : state) {
    std::string erro;
    auto servidor = bench::servidor_real(erro);
    if (!servidor) return state.SkipWithError(erro.c_str());
    Cliente c;
    if (!c.liga(kPorta) || c.pede("servidor_inicializa(6,6,25)") != "servidor_inicializa_ok.\n")
      return state.SkipWithError("no new game");
    const long inicio = bench::memoria_kb(servidor->pid(), "VmRSS:");
    const std::string r = c.pede(t);
    // The next reply comes after the large request's buffers are given back.
    const bool seguinte = c.pede("servidor_inicializa(6,6,25)") == "servidor_inicializa_ok.\n";
    const long pico = bench::memoria_kb(servidor->pid(), "VmHWM:");
    const long depois = bench::memoria_kb(servidor->pid(), "VmRSS:");
    c.pede("hastalavista");
    servidor->stop(std::chrono::milliseconds(teste::kEsperaMs));
    if (r != std::string(h.resposta) + ".\n" || !seguinte)
      return state.SkipWithError(("unexpected reply: " + r.substr(0, 80)).c_str());
    state.counters["rss_start_kb"] = static_cast<double>(inicio);
    state.counters["rss_peak_kb"] = static_cast<double>(pico);
    state.counters["rss_after_kb"] = static_cast<double>(depois);
  }
}

const bool kRegistados = [] {
  for (const Forma& f : kFormas) {
    for (int nivel = 1; nivel <= 6; ++nivel)
      benchmark::RegisterBenchmark(
          (std::string("BM_Pior/pede_jogada/") + f.nome + "/nivel" + std::to_string(nivel)).c_str(),
          [&f, nivel](benchmark::State& s) { BM_Pior(s, f, nivel, "pede_jogada"); })
          ->Iterations(kAmostras)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    for (const char* tipo : {"jogadas_validas", "marca", "pontuacao"})
      benchmark::RegisterBenchmark((std::string("BM_Pior/") + tipo + "/" + f.nome).c_str(),
                                   [&f, tipo](benchmark::State& s) { BM_Pior(s, f, 6, tipo); })
          ->Iterations(kAmostras)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  }
  for (const Hostil& h : kHostis) {
    benchmark::RegisterBenchmark((std::string("BM_PedidoHostil/") + h.nome).c_str(),
                                 [&h](benchmark::State& s) { BM_PedidoHostil(s, h); })
        ->Iterations(11)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("BM_MemoriaPedidoHostil/") + h.nome).c_str(),
                                 [&h](benchmark::State& s) { BM_MemoriaPedidoHostil(s, h); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
}  // namespace korvo
