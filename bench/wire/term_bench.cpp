// The reader on the request it sees most (a 19 x 19 move to judge, with
// the client's trailing NUL) and the writer on its reply.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/wire/move_request.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace {

using korvo::bench::cellAt;
using korvo::bench::kSide;
using korvo::wire::Term;

void checkShape(benchmark::State& state, bool ok, const Term& request) {
  if (!ok || !request.isCompound("servidor_jogada_valida", 7) || request.args[0].elementCount() != kSide ||
      request.args[1].elementCount() != kSide)
    state.SkipWithError("bad read");
  benchmark::DoNotOptimize(request);
}

// A connection's steady state: one reader and one buffer, request after
// request.
void ReadValidMoveRequest19(benchmark::State& state) {
  korvo::bench::RepeatingSource source(korvo::bench::validMoveRequest());
  korvo::wire::TermReader reader(source);
  korvo::wire::ReadBuffer request;
  for (auto _ : state) {
    reader.read(request);
    checkShape(state, request.ok(), request.term());
  }
}
BENCHMARK(ReadValidMoveRequest19);

// A fresh reader and result for every request.
void ReadValidMoveRequest19Fresh(benchmark::State& state) {
  std::string request = korvo::bench::validMoveRequest();
  for (auto _ : state) {
    korvo::wire::StringSource source(request);
    korvo::wire::TermReader reader(source);
    korvo::wire::ReadResult r = reader.read();
    checkShape(state, r.ok, r.term);
  }
}
BENCHMARK(ReadValidMoveRequest19Fresh);

// The reply's board with its rows as terms, or in compact form as the
// server builds them.
Term validMoveReply(bool compactRows) {
  std::vector<Term> rows;
  for (int y = 1; y <= kSide; ++y) {
    if (compactRows) {
      std::string cells;
      for (int x = 1; x <= kSide; ++x) cells += static_cast<char>(cellAt(x, y, 0));
      rows.emplace_back().becomeCompactList(cells);
      continue;
    }
    std::vector<Term> row;
    for (int x = 1; x <= kSide; ++x) row.push_back(Term::makeInteger(cellAt(x, y, 0)));
    rows.push_back(Term::makeList(std::move(row)));
  }
  return Term::makeCompound("servidor_jogada_valida",
                            {Term::makeList(std::move(rows)), Term::makeAtom("[]")});
}

void WriteValidMoveReply19(benchmark::State& state) {
  const Term reply = validMoveReply(false);
  for (auto _ : state) {
    std::string text = korvo::wire::writeQuoted(reply);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(WriteValidMoveReply19);

void WriteValidMoveReply19CompactRows(benchmark::State& state) {
  const Term reply = validMoveReply(true);
  for (auto _ : state) {
    std::string text = korvo::wire::writeQuoted(reply);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(WriteValidMoveReply19CompactRows);

}  // namespace
