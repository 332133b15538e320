/*
 * Loads a whole file into a string under a size limit, and replaces a file by way of a temporary
 * one. Both report failure through a reason string built from errno, so the reason is composed
 * before clean-up such as remove can change it. An open handle closes itself on every early
 * return.
 */
#include "sgf/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace korvo::sgf {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string systemReason() { return std::strerror(errno); }

}  // namespace

FileResult readFile(const std::string& path) {
  FileResult result;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    result.reason = "cannot open " + path + ": " + systemReason();
    return result;
  }
  char buffer[1 << 16];
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    result.text.append(buffer, n);
    // Tested after each block, so no more than one 64 KiB buffer beyond the limit is held before
    // the file is refused.
    if (result.text.size() > kMaxFileBytes) {
      result.text.clear();
      result.reason = path + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
      return result;
    }
    // A short block means end of file or an error; ferror below tells them apart.
    if (n < sizeof buffer) break;
  }
  if (std::ferror(file.get())) {
    result.text.clear();
    result.reason = "cannot read " + path + ": " + systemReason();
    return result;
  }
  result.ok = true;
  return result;
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string& reason) {
  // The temporary file sits in the same folder, so the rename never crosses
  // file systems.
  const std::string temporary = path + ".tmp";
  File file(std::fopen(temporary.c_str(), "wb"));
  if (!file) {
    reason = "cannot create " + temporary + ": " + systemReason();
    return false;
  }
  const bool written =
      std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() && std::fflush(file.get()) == 0;
  // fclose may overwrite errno, so the write's own error is saved first.
  const int writeErrno = errno;
  // release gives up the handle so it is not closed twice; fclose can itself report a failed late
  // write.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    errno = written ? errno : writeErrno;
    reason = "cannot write " + temporary + ": " + systemReason();
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = "cannot rename " + temporary + " to " + path + ": " + systemReason();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace korvo::sgf
