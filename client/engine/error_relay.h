#pragma once
// An engine's standard error, passed on to the client's line by line on a
// thread of its own: each line escaped and cut as the client's own lines
// are, named by the engine's program, and all of it capped, so an engine
// can neither write escape sequences to the user's terminal nor fill it.

#include <cstddef>
#include <string>
#include <thread>

namespace korvo::engine {

// What one engine run may write to the client's standard error; the rest
// is read and dropped, with one line that says so.
inline constexpr size_t kMostRelayedBytes = size_t{64} << 10;

class ErrorRelay {
 public:
  ErrorRelay() = default;
  ErrorRelay(const ErrorRelay&) = delete;
  ErrorRelay& operator=(const ErrorRelay&) = delete;
  ~ErrorRelay() { stop(); }

  // Takes `fd` (the read end of the engine's standard error) and relays
  // what comes from it, each line after "`label`: ".
  void start(int fd, std::string label);
  // Passes on what is already there, then ends the thread and closes the
  // pipe. Safe to call more than once.
  void stop();

 private:
  void run();
  // Takes the bytes read, writing each line complete.
  void take(const char* bytes, size_t count);
  void emit();

  std::thread m_thread;
  int m_fd = -1;
  int m_wake[2] = {-1, -1};
  std::string m_label;
  std::string m_line;
  bool m_lineCut = false;
  size_t m_relayed = 0;
  bool m_saidDropped = false;
};

}  // namespace korvo::engine
