// Arbitrary bytes into the game reader. Checks, for every game read: the
// record written reads back as the same record, and writing that again
// gives the same text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sgf/reader.h"
#include "sgf/writer.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvo::sgf::ReadResult first = korvo::sgf::readGame(text);
  if (!first.ok()) {
    check(!first.error.reason.empty());
    return 0;
  }
  const std::string written = korvo::sgf::writeGame(*first.record);
  const korvo::sgf::ReadResult second = korvo::sgf::readGame(written);
  check(second.ok());
  check(*second.record == *first.record);
  check(korvo::sgf::writeGame(*second.record) == written);
  return 0;
}
