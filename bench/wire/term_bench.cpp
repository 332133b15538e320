// The reader on the request it sees most (a 19 x 19 move to judge, with
// the client's trailing NUL, turned into two boards) and the writer on its
// reply.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "server/net/arguments.h"
#include "server/rules/board.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace {

using korvo::Tabuleiro;
using korvo::wire::Term;

constexpr int kSide = 19;

// A mid-game position: stones spread over the board.
int cellAt(int x, int y, int salt) { return ((x * 7 + y * 13 + salt) % 5) % 3; }

std::string boardText(int salt) {
  std::string s = "[";
  for (int y = 1; y <= kSide; ++y) {
    s += y > 1 ? ",[" : "[";
    for (int x = 1; x <= kSide; ++x) {
      if (x > 1) s += ",";
      s += static_cast<char>('0' + cellAt(x, y, salt));
    }
    s += "]";
  }
  return s + "]";
}

std::string validMoveRequest() {
  std::string request = "servidor_jogada_valida(" + boardText(0) + "," + boardText(1) + ",2,4,16,1,3).\n";
  request.push_back('\0');
  return request;
}

// The same request again and again, as from a client that never stops.
class RepeatingSource : public korvo::wire::ByteSource {
 public:
  explicit RepeatingSource(std::string text) : m_text(std::move(text)) {}
  int next() override {
    int c = static_cast<uint8_t>(m_text[m_pos]);
    m_pos = (m_pos + 1) % m_text.size();
    return c;
  }
  size_t read(uint8_t* out, size_t size) override {
    size_t n = std::min(size, m_text.size() - m_pos);
    std::memcpy(out, m_text.data() + m_pos, n);
    m_pos = (m_pos + n) % m_text.size();
    return n;
  }

 private:
  std::string m_text;
  size_t m_pos = 0;
};

void checkBoards(benchmark::State& state, bool ok, const Term& request) {
  if (!ok || !request.isCompound("servidor_jogada_valida", 7)) {
    state.SkipWithError("bad read");
    return;
  }
  std::optional<Tabuleiro> previous = korvo::le_tabuleiro(request.args[0]);
  std::optional<Tabuleiro> current = korvo::le_tabuleiro(request.args[1]);
  if (!previous || !current) state.SkipWithError("bad boards");
  benchmark::DoNotOptimize(previous);
  benchmark::DoNotOptimize(current);
}

// A connection's steady state: one reader and one buffer, request after
// request.
void ReadValidMoveRequest19(benchmark::State& state) {
  RepeatingSource source(validMoveRequest());
  korvo::wire::TermReader reader(source);
  korvo::wire::ReadBuffer request;
  for (auto _ : state) {
    reader.read(request);
    checkBoards(state, request.ok(), request.term());
  }
}
BENCHMARK(ReadValidMoveRequest19);

// A fresh reader and result for every request.
void ReadValidMoveRequest19Fresh(benchmark::State& state) {
  std::string request = validMoveRequest();
  for (auto _ : state) {
    korvo::wire::StringSource source(request);
    korvo::wire::TermReader reader(source);
    korvo::wire::ReadResult r = reader.read();
    checkBoards(state, r.ok, r.term);
  }
}
BENCHMARK(ReadValidMoveRequest19Fresh);

void WriteValidMoveReply19(benchmark::State& state) {
  std::vector<Term> rows;
  for (int y = 1; y <= kSide; ++y) {
    std::vector<Term> row;
    for (int x = 1; x <= kSide; ++x) row.push_back(Term::makeInteger(cellAt(x, y, 0)));
    rows.push_back(Term::makeList(std::move(row)));
  }
  Term reply =
      Term::makeCompound("servidor_jogada_valida", {Term::makeList(std::move(rows)), Term::makeAtom("[]")});
  for (auto _ : state) {
    std::string text = korvo::wire::writeQuoted(reply);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(WriteValidMoveReply19);

// The same reply as the server builds it: board rows in compact form.
void WriteValidMoveReply19CompactRows(benchmark::State& state) {
  Tabuleiro board(kSide);
  for (int y = 1; y <= kSide; ++y)
    for (int x = 1; x <= kSide; ++x) board.set(x, y, static_cast<uint8_t>(cellAt(x, y, 0)));
  Term reply =
      Term::makeCompound("servidor_jogada_valida", {korvo::termo_tabuleiro(board), Term::makeAtom("[]")});
  for (auto _ : state) {
    std::string text = korvo::wire::writeQuoted(reply);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(WriteValidMoveReply19CompactRows);

}  // namespace
