// Arbitrary bytes into the game reader. Checks, for every game read, whole
// or up to a fault: the record keeps within the reader's bounds, the record
// written reads back whole as the same record, and writing that again
// gives the same text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "sgf/reader.h"
#include "sgf/writer.h"

namespace {

using korvo::sgf::GameRecord;

void check(bool ok) {
  if (!ok) std::abort();
}

void checkBounds(const GameRecord& r) {
  const size_t points = static_cast<size_t>(r.size) * static_cast<size_t>(r.size);
  size_t setupSteps = 0;
  size_t stones = 0;
  for (const korvo::sgf::Step& step : r.steps) {
    const auto* s = std::get_if<korvo::sgf::Setup>(&step);
    if (!s) continue;
    ++setupSteps;
    const size_t here = s->black.size() + s->white.size() + s->empty.size();
    check(here <= points);
    stones += here;
  }
  check(r.moveCount() <= korvo::sgf::kMaxMoves);
  check(setupSteps <= korvo::sgf::kMaxSetupSteps);
  check(stones <= korvo::sgf::kMaxSetupStones);
  check(r.blackTerritory.size() <= points && r.whiteTerritory.size() <= points);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvo::sgf::ReadResult first = korvo::sgf::readGame(text);
  if (!first.ok()) check(!first.error.reason.empty() && !first.error.portugueseReason.empty());
  if (!first.record) return 0;
  checkBounds(*first.record);
  const std::string written = korvo::sgf::writeGame(*first.record);
  const korvo::sgf::ReadResult second = korvo::sgf::readGame(written);
  check(second.ok() && !second.warning);
  check(*second.record == *first.record);
  check(korvo::sgf::writeGame(*second.record) == written);
  return 0;
}
