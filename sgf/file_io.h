#pragma once
// Whole-file reading and writing for game files. Only regular files are
// read (a FIFO or a device is refused at once, never waited on), up to
// kMaxFileBytes. A file is written by writing a temporary file beside it
// and renaming it over the old one, so a reader or a crash never meets a
// half-written file; only a regular file is ever replaced.

#include <cstddef>
#include <string>

namespace korvo::sgf {

// Larger files are refused rather than read.
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;

struct FileResult {
  bool ok = false;
  bool missing = false;          // not ok because there is no such file
  std::string text;              // the contents, when ok
  std::string reason;            // why not, when not ok (in English)
  std::string portugueseReason;  // the same in Portuguese
};

FileResult readFile(const std::string& path);

// True when `text` is now the whole contents of `path`; otherwise the old
// file (if any) is unchanged and `reason` says why (in English).
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& reason);

}  // namespace korvo::sgf
