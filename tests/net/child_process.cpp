/*
 * Starts a program with fork and execve and gathers what it writes through a pipe. The constructor
 * builds its strings before the fork, then hands the read end to a thread running readLoop, which
 * fills m_output and m_lines under m_mutex and announces changes on m_changed. The methods output,
 * waitForOutput and nextLine look at that state under the same lock. The process side, m_pid,
 * m_reaped and m_status, is outside the lock: the reader does not touch it, and m_reaped keeps a
 * reaped pid from being signalled or waited for again.
 */
#include "tests/net/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace korvo::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Duration kPollStep{10};

// The environment of the child, made before the fork.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& env) {
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    // An inherited variable that env also names is left out, so the child gets one entry for it:
    // with A=1 here and A set to 2 in env, only A=2 is passed.
    if (env.count(std::string(entry.substr(0, entry.find('=')))) == 0) entries.emplace_back(entry);
  }
  for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
  return entries;
}

}  // namespace

std::string binFolder() {
  const char* bin = std::getenv("KORVO_BIN");
  return bin != nullptr ? bin : ".";
}

int countOf(std::string_view haystack, std::string_view text) {
  int n = 0;
  for (size_t at = haystack.find(text); at != std::string_view::npos;
       at = haystack.find(text, at + text.size()))
    ++n;
  return n;
}

ChildProcess::ChildProcess(const std::string& program, const std::map<std::string, std::string>& env,
                           const std::string& folder, ChildOutput output,
                           const std::vector<std::string>& args) {
  std::vector<std::string> entries = childEnvironment(env);
  std::vector<char*> envp;
  // These pointers lead into the strings of entries, which must not grow or go away before execve.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string path = program;
  std::vector<std::string> words = args;
  std::vector<char*> argv = {path.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // A read end still at -1 after this block marks discarded output, for which no reader is
  // started.
  int fds[2] = {-1, -1};
  if (output == ChildOutput::Discarded) {
    fds[1] = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fds[1] < 0) return;
  } else if (::pipe2(fds, O_CLOEXEC) != 0) {
    return;
  }
  const bool withError = output == ChildOutput::Merged || output == ChildOutput::Discarded;

  m_pid = ::fork();
  if (m_pid == 0) {
    // Only calls that are safe after a fork: the descriptors, then exec.
    ::dup2(fds[1], STDOUT_FILENO);
    if (withError) ::dup2(fds[1], STDERR_FILENO);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::execve(path.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  if (fds[0] < 0) {
    m_ended = true;
    return;
  }
  // With the read end closed, the child's writes meet a broken pipe. Setting m_ended makes later
  // waits for output return at once instead of using up their timeout.
  if (m_pid < 0 || output == ChildOutput::Closed) {
    ::close(fds[0]);
    m_ended = true;
    return;
  }
  // The output is drained all the time, so a busy child never blocks on it.
  m_reader = std::thread([this, fd = fds[0]] { readLoop(fd); });
}

ChildProcess::~ChildProcess() {
  kill();
  // The pipe closes with the child, which ends the reader.
  if (m_reader.joinable()) m_reader.join();
}

void ChildProcess::readLoop(int fd) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::lock_guard lock(m_mutex);
    m_output.append(buffer, static_cast<size_t>(n));
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        // A line may arrive over several reads, so its start waits in m_partial until the line
        // feed comes.
        m_lines.push_back(std::move(m_partial));
        m_partial.clear();
      } else {
        m_partial.push_back(buffer[i]);
      }
    }
    m_changed.notify_all();
  }
  ::close(fd);
  std::lock_guard lock(m_mutex);
  if (!m_partial.empty()) m_lines.push_back(m_partial + "<no line feed>");
  m_ended = true;
  m_changed.notify_all();
}

std::string ChildProcess::output() const {
  std::lock_guard lock(m_mutex);
  return m_output;
}

bool ChildProcess::waitForOutput(std::string_view text, Duration timeout, int count) const {
  std::unique_lock lock(m_mutex);
  // Once the output has ended no more can come.
  m_changed.wait_for(lock, timeout, [&] { return m_ended || countOf(m_output, text) >= count; });
  return countOf(m_output, text) >= count;
}

std::optional<std::string> ChildProcess::nextLine(Duration timeout) {
  std::unique_lock lock(m_mutex);
  m_changed.wait_for(lock, timeout, [this] { return !m_lines.empty() || m_ended; });
  // Lines queued before the end are still handed out; nothing is returned only when the queue is
  // empty.
  if (m_lines.empty()) return std::nullopt;
  std::string line = std::move(m_lines.front());
  m_lines.pop_front();
  return line;
}

void ChildProcess::signal(int number) {
  if (m_pid > 0 && !m_reaped) ::kill(m_pid, number);
}

std::optional<int> ChildProcess::waitForExit(Duration timeout) {
  if (m_pid <= 0) return std::nullopt;
  const auto end = Clock::now() + timeout;
  while (!m_reaped) {
    if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
      m_reaped = true;
      break;
    }
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kPollStep);
  }
  // A child killed by SIGKILL, number 9, gives 137. The status is kept, so a later call answers
  // the same without waiting.
  return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
}

void ChildProcess::kill() {
  if (m_pid <= 0 || m_reaped) return;
  ::kill(m_pid, SIGKILL);
  ::waitpid(m_pid, &m_status, 0);
  m_reaped = true;
}

void ChildProcess::stop(Duration grace) {
  signal(SIGTERM);
  if (!waitForExit(grace)) kill();
}

}  // namespace korvo::test
