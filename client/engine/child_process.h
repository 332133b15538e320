#pragma once
// A program run as a child process, its standard input and output on pipes
// and its standard error relayed to the client's (escaped and capped).
// Reads and writes wait at most until a deadline. The child runs in a
// process group of its own and is killed by the system when the thread
// that started it ends; stop() kills the whole group and reaps the child,
// and whatever children are still alive when the client exits are killed
// and reaped then. In a process that is the subreaper of its descendants
// (platform_process.h), every process an engine left behind is ended too,
// at each stop() and at exit: such a process starts children only here.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "client/engine/error_relay.h"
#include "client/engine/reason.h"

namespace korvo::engine {

using Deadline = std::chrono::steady_clock::time_point;

class ChildProcess {
 public:
  enum class Io { Done, Closed, TimedOut, Cancelled };

  ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Stops the child if it still runs.
  ~ChildProcess();

  // Starts argv[0] (looked up on PATH when it holds no "/") with `argv`.
  // False with the reason when the program cannot be found or run.
  bool start(const std::vector<std::string>& argv, Reason& reason);
  bool started() const { return m_pid > 0; }
  pid_t pid() const { return m_pid; }

  // Writes every byte of `text`; Closed when the child no longer reads.
  Io write(std::string_view text, Deadline deadline);
  // Appends what the child has written, waiting for at least one byte;
  // Closed at the end of its output.
  Io read(std::string& out, Deadline deadline);
  // From any thread: the read or write in progress (or the next one)
  // returns Cancelled at once.
  void cancel();
  // Ends its input, gives it `grace` to exit, then kills its group; always
  // reaps it. Safe to call more than once.
  void stop(std::chrono::milliseconds grace);

 private:
  pid_t m_pid = -1;
  int m_input = -1;          // the child's standard input, our end
  int m_output = -1;         // the child's standard output, our end
  int m_wake[2] = {-1, -1};  // a byte here cancels a wait
  ErrorRelay m_errors;
};

// Kills and reaps every child still running, with its group, and every
// process adopted from them: for the end of the program (exit, signals).
void endAllChildren();

// Where `program` would be run from: itself when it holds a "/", else the
// first executable file of that name on PATH; empty when there is none.
std::string findProgram(const std::string& program);

}  // namespace korvo::engine
