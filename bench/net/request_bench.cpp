// The request the server sees most read and turned into its two boards
// with the server's own board reader, request after request.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/wire/move_request.h"
#include "server/net/arguments.h"
#include "server/rules/board.h"
#include "wire/term_reader.h"

namespace {

void ReadValidMoveRequest19ToBoards(benchmark::State& state) {
  korvo::bench::RepeatingSource source(korvo::bench::validMoveRequest());
  korvo::wire::TermReader reader(source);
  korvo::wire::ReadBuffer request;
  for (auto _ : state) {
    reader.read(request);
    const korvo::wire::Term& t = request.term();
    if (!request.ok() || !t.isCompound("servidor_jogada_valida", 7)) {
      state.SkipWithError("bad read");
      return;
    }
    std::optional<korvo::Tabuleiro> previous = korvo::le_tabuleiro(t.args[0]);
    std::optional<korvo::Tabuleiro> current = korvo::le_tabuleiro(t.args[1]);
    if (!previous || !current) state.SkipWithError("bad boards");
    benchmark::DoNotOptimize(previous);
    benchmark::DoNotOptimize(current);
  }
}
BENCHMARK(ReadValidMoveRequest19ToBoards);

}  // namespace
