#pragma once
// A GTP engine run as a child process through two pipes, for tests that ask
// GNU Go. Every read waits at most a bounded time.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "gtp/response.h"

namespace korvo::teste {

constexpr const char* kGnuGo = "/usr/games/gnugo";

class EngineProcess {
 public:
  // Starts argv[0] with its arguments; running() tells whether it worked.
  explicit EngineProcess(const std::vector<std::string>& argv);
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  bool running() const { return m_pid > 0; }
  // Sends the commands at once, then reads one reply per command, each
  // within the time limit; an empty vector when the engine fails to answer.
  std::vector<gtp::Response> ask(const std::vector<std::string>& commands,
                                 std::chrono::milliseconds limit = std::chrono::seconds(20));
  // One command; no result when it got no reply.
  std::optional<gtp::Response> ask(const std::string& command);

 private:
  bool writeAll(const std::string& bytes);
  pid_t m_pid = -1;
  int m_in = -1;   // the engine's standard input
  int m_out = -1;  // its standard output
  gtp::ResponseReader m_reader;
};

}  // namespace korvo::teste
