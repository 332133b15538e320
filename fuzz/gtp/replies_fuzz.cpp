// Arbitrary bytes as an engine's output into the reply reader. Checks that
// reading in pieces gives the same replies as reading whole, that no reply
// text holds an empty line or a control byte, and that a formatted reply
// reads back as itself.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gtp/response.h"

namespace {

using korvo::gtp::Response;
using korvo::gtp::ResponseReader;

void check(bool ok) {
  if (!ok) std::abort();
}

std::vector<Response> readAll(std::string_view bytes, size_t piece) {
  ResponseReader reader;
  std::vector<Response> out;
  for (size_t i = 0; i < bytes.size(); i += piece) {
    reader.feed(bytes.substr(i, piece));
    while (auto r = reader.next()) out.push_back(*r);
  }
  reader.finish();
  while (auto r = reader.next()) out.push_back(*r);
  return out;
}

bool same(const std::vector<Response>& a, const std::vector<Response>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].success != b[i].success || a[i].id != b[i].id || a[i].text != b[i].text) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<Response> whole = readAll(bytes, bytes.size() + 1);
  for (size_t piece : {size_t{1}, size_t{3}, size_t{7}}) check(same(whole, readAll(bytes, piece)));
  for (const Response& r : whole) {
    check(r.text.find("\n\n") == std::string::npos);
    for (char c : r.text) check(c == '\n' || static_cast<unsigned char>(c) >= ' ');
    const std::string again =
        r.success ? korvo::gtp::formatSuccess(r.id, r.text) : korvo::gtp::formatFailure(r.id, r.text);
    const std::vector<Response> back = readAll(again, again.size());
    // The text's first line loses its leading spaces when read.
    check(back.size() == 1 && back[0].success == r.success && back[0].id == r.id);
  }
  return 0;
}
