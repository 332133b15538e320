// Arbitrary lines read as an analysing engine's, in both forms and on a
// board size the first byte picks. Checks what the readers of the result
// rely on: rates within 0 and 1, moves on the board, every pv starting with
// its move, the moves best first, and ownership of none or every point,
// each within -1 and 1.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gtp/analysis.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool onBoard(const korvo::gtp::Vertex& v, int n) {
  return v.pass || (v.column >= 1 && v.row >= 1 && v.column <= n && v.row <= n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvo::gtp;
  if (size < 1) return 0;
  const int n = 1 + data[0] % kMaxBoardSize;
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const AnalysisFormat format : {AnalysisFormat::Kata, AnalysisFormat::Lz}) {
    const std::optional<Analysis> a = parseAnalysisLine(line, n, format);
    if (!a) continue;
    for (size_t i = 0; i < a->moves.size(); ++i) {
      const AnalysisMove& m = a->moves[i];
      check(m.winrate >= 0 && m.winrate <= 1 && m.prior >= 0 && m.prior <= 1);
      check(onBoard(m.move, n) && !m.pv.empty() && m.pv.front() == m.move);
      for (const Vertex& v : m.pv) check(onBoard(v, n));
      check(i == 0 || a->moves[i - 1].order <= m.order);
      check(format == AnalysisFormat::Kata || !m.lead);
    }
    check(a->ownership.empty() || a->ownership.size() == static_cast<size_t>(n * n));
    for (const float v : a->ownership) check(v >= -1 && v <= 1);
  }
  return 0;
}
