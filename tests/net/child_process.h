#pragma once
// A program run as a child process for the tests and benchmarks that start
// korvo_server or Korvo: its environment and working folder, its output
// collected (or discarded, or its pipe closed at once), lines read one by
// one, signals, the exit status. Every wait is bounded; the child is killed
// and reaped when the object goes.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace korvo::test {

using Duration = std::chrono::milliseconds;

// Where the child's standard output (and error) go.
enum class ChildOutput {
  Merged,      // output and error collected together
  OutputOnly,  // output collected, error shared with this process
  Discarded,   // both to /dev/null
  Closed,      // output to a pipe nobody reads: closed at once
};

// The folder of the built programs ($KORVO_BIN, else ".").
std::string binFolder();

class ChildProcess {
 public:
  // Starts `program` with `args`, this process's environment plus `env`
  // (which replaces variables of the same name), in `folder` unless it is
  // empty.
  ChildProcess(const std::string& program, const std::map<std::string, std::string>& env,
               const std::string& folder = {}, ChildOutput output = ChildOutput::Merged,
               const std::vector<std::string>& args = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return m_pid > 0; }
  pid_t pid() const { return m_pid; }

  // Everything collected so far.
  std::string output() const;
  // Waits until the output holds `text` at least `count` times.
  bool waitForOutput(std::string_view text, Duration timeout, int count = 1) const;
  // The next line not yet taken (without its "\n"); none on timeout, or at
  // the end of the output. A last line without its line feed is marked so.
  std::optional<std::string> nextLine(Duration timeout);

  void signal(int number);
  // Waits for the end: the exit code, 128 + the signal for a death by a
  // signal, none on timeout.
  std::optional<int> waitForExit(Duration timeout);
  // Ends the child now with SIGKILL (if it runs) and reaps it.
  void kill();
  // SIGTERM, then SIGKILL when it has not ended within `grace`.
  void stop(Duration grace);

 private:
  void readLoop(int fd);

  pid_t m_pid = -1;
  bool m_reaped = false;
  int m_status = 0;
  std::thread m_reader;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::string m_output;
  std::deque<std::string> m_lines;
  std::string m_partial;
  bool m_ended = false;
};

// How many times `text` occurs in `haystack`.
int countOf(std::string_view haystack, std::string_view text);

}  // namespace korvo::test
