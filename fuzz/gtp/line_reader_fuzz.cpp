// Arbitrary input into the engine's line reader, whole and in pieces. Checks
// that the pieces give the same lines as the whole, that no line is longer
// than the bound, and that a line marked too long is exactly the bound.
// The bound is small here, so that short inputs pass it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gtp/line_reader.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using korvo::gtp::LineReader;

std::vector<LineReader::Line> read(std::string_view bytes, size_t piece, size_t bound) {
  LineReader r(bound);
  std::vector<LineReader::Line> out;
  for (size_t i = 0; i < bytes.size(); i += piece) {
    r.feed(bytes.substr(i, piece));
    while (auto l = r.next()) out.push_back(std::move(*l));
  }
  r.finish();
  while (auto l = r.next()) out.push_back(std::move(*l));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first bytes pick the piece size and a bound small enough to reach.
  const size_t piece = 1 + data[0];
  const size_t bound = 1 + data[1];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  const auto whole = read(bytes, bytes.size() + 1, bound);
  const auto pieces = read(bytes, piece, bound);
  check(whole.size() == pieces.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    check(whole[i].text == pieces[i].text && whole[i].tooLong == pieces[i].tooLong);
    check(whole[i].text.size() <= bound);
    check(!whole[i].tooLong || whole[i].text.size() == bound);
    check(whole[i].text.find('\n') == std::string::npos);
  }
  return 0;
}
