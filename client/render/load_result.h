#pragma once

#include <string>
#include <utility>

namespace korvo::render {

// Outcome of reading a file: ok, or the reason it was refused. The reason is
// for standard error only; the client's own messages stay with the caller.
struct LoadResult {
  bool ok = true;
  std::string reason;

  explicit operator bool() const { return ok; }

  static LoadResult success() { return {}; }
  static LoadResult failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace korvo::render
