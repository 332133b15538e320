#include "sgf/platform_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace korvo::sgf::platform {

namespace {

constexpr int kNameTries = 16;
constexpr size_t kNameKept = 64;
constexpr size_t kReadChunk = size_t{1} << 15;

Outcome systemFault(const char* call) { return {Fault::System, Kind::Other, call, errno}; }

Kind kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return Kind::Folder;
  if (S_ISFIFO(mode)) return Kind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
  if (S_ISSOCK(mode)) return Kind::Socket;
  return Kind::Other;
}

// Closes on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  // close() reports a late write error; the descriptor is gone either way.
  bool close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// ".NAME.sgf.3f9a0c1d7b2e4a65": hidden, beside the file, not guessable.
std::string temporaryName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // A long name is shortened so the temporary's still fits a folder entry.
  const std::string name = (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, kNameKept);
  uint64_t random = 0;
  if (::getrandom(&random, sizeof random, 0) != sizeof random)
    random ^= static_cast<uint64_t>(::getpid()) << 32 ^ reinterpret_cast<uintptr_t>(&random);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string suffix(16, '0');
  for (char& c : suffix) {
    c = kHex[random & 0xF];
    random >>= 4;
  }
  return folder + "." + name + "." + suffix;
}

// The file a write replaces: `path`, or the regular file a link names.
Outcome target(const std::string& path, std::string& out) {
  struct stat st {};
  out = path;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Outcome{} : systemFault("lstat");
  if (S_ISREG(st.st_mode)) return {};
  if (!S_ISLNK(st.st_mode)) return {Fault::NotRegular, kindOf(st.st_mode)};
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
    return {Fault::NotRegular, Kind::LinkElsewhere};
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return systemFault("realpath");
  out = real.get();
  return {};
}

}  // namespace

Outcome readRegularFile(const std::string& path, size_t maxBytes, std::string& text) {
  text.clear();
  // Without O_NONBLOCK opening a FIFO waits for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0)
    return errno == ENOENT ? Outcome{Fault::Missing, Kind::Other, "open", ENOENT} : systemFault("open");
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return systemFault("fstat");
  if (!S_ISREG(st.st_mode)) return {Fault::NotRegular, kindOf(st.st_mode)};
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return {Fault::TooLarge};
  // The size known now, and one byte to see the end: no copy as it grows.
  text.reserve(static_cast<size_t>(st.st_size) + 1);
  char chunk[kReadChunk];
  // The file may grow while it is read: never more than one byte past the cap.
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, std::min(sizeof chunk, maxBytes + 1 - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const Outcome failed = systemFault("read");
      text.clear();
      return failed;
    }
    if (n == 0) return {};
    text.append(chunk, static_cast<size_t>(n));
    if (text.size() > maxBytes) {
      text.clear();
      return {Fault::TooLarge};
    }
  }
}

Outcome replaceRegularFile(const std::string& path, std::string_view text) {
  std::string file;
  if (const Outcome checked = target(path, file); checked.fault != Fault::None) return checked;
  struct stat old {};
  const bool existed = ::stat(file.c_str(), &old) == 0;
  std::string temporary;
  int raw = -1;
  for (int i = 0; i < kNameTries && raw < 0; ++i) {
    temporary = temporaryName(file);
    raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) return systemFault("open");
  Descriptor fd(raw);
  auto abandon = [&](const char* call) {
    const Outcome failed = systemFault(call);
    ::unlink(temporary.c_str());
    return failed;
  };
  // A replaced file keeps its permissions.
  if (existed && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return abandon("fchmod");
  if (!writeAll(fd.get(), text)) return abandon("write");
  if (::fsync(fd.get()) != 0) return abandon("fsync");
  if (!fd.close()) return abandon("close");
  if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon("rename");
  // The rename itself lasts once the folder is synced; a folder that cannot
  // be opened for it does not undo the write.
  Descriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return {};
}

}  // namespace korvo::sgf::platform
