// Playouts per second of the search: per thread on an empty 9x9 and 19x19
// board and in a middle-game position, then the same search over 1, 2, 4,
// 8 and every thread, for the speed-up.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <thread>

#include "server/mcts/search.h"

namespace korvo::mcts {
namespace {

// A 9x9 middle game: both sides have walls and a fight in the centre.
constexpr const char* kMeioJogo9 =
    "+ + + + + + + + +\n"
    "+ + X + + O O + +\n"
    "+ X + X O X O + +\n"
    "+ + X O O X X O +\n"
    "+ + X O X + X O +\n"
    "+ X O O X X O + +\n"
    "+ X X O + X O + +\n"
    "+ + + X O O + + +\n"
    "+ + + + + + + + +\n";

Tabuleiro posicao(int caso) {
  if (caso != 0) return Tabuleiro(caso);
  Tabuleiro t(9);
  int x = 1, y = 1;
  for (const char* c = kMeioJogo9; *c; ++c) {
    if (*c == '\n') {
      x = 1;
      ++y;
    } else if (*c != ' ') {
      t.set(x++, y, *c == 'X' ? kPreto : *c == 'O' ? kBranco : kVazio);
    }
  }
  return t;
}

// Processor time of the whole process, in seconds.
double segundos_de_cpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// args: position (9, 19, or 0 for the middle game), threads (0: every core).
// Only the search is timed, not building or freeing the tree; the budget
// grows with the threads so that every thread searches as long.
void BM_Playouts(benchmark::State& state) {
  const int caso = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  const int usados = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  const int64_t orcamento = (caso == 19 ? 3000 : 15000) * static_cast<int64_t>(usados);
  int64_t total = 0;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto busca = std::make_unique<Busca>(Config{threads, 7});
    busca->posiciona(posicao(caso), {}, kPreto, 7.5);
    state.ResumeTiming();
    double antes = segundos_de_cpu();
    total += busca->pensa(Orcamento{orcamento, 0}).playouts;
    cpu += segundos_de_cpu() - antes;
    state.PauseTiming();
    busca.reset();
    state.ResumeTiming();
  }
  state.counters["playouts_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
  state.counters["per_thread_s"] =
      benchmark::Counter(static_cast<double>(total) / usados, benchmark::Counter::kIsRate);
  // Playouts per second of processor time: flat from 1 to N threads when the
  // threads do not slow each other, whatever else the machine runs.
  state.counters["per_cpu_s"] = static_cast<double>(total) / cpu;
}
BENCHMARK(BM_Playouts)
    ->ArgNames({"pos", "threads"})
    ->Args({9, 1})
    ->Args({19, 1})
    ->Args({0, 1})
    ->Args({9, 2})
    ->Args({9, 4})
    ->Args({9, 8})
    ->Args({9, 0})
    ->Args({19, 2})
    ->Args({19, 4})
    ->Args({19, 8})
    ->Args({19, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace korvo::mcts
