/*
 * Runs a program as a child process and talks GTP with it over two pipes. The constructor sets
 * m_pid only once both pipes and the fork have succeeded, and ask() and the destructor rely on
 * that to know whether there is a child at all. ask() sends the whole batch through writeAll(),
 * then feeds what it reads to m_reader until there is one reply per command. The destructor asks
 * the child to quit and reaps it.
 */
#include "tests/gtp_engine/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace korvo::teste {

EngineProcess::EngineProcess(const std::vector<std::string>& argv) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    // The child must drop its copy of the write end of its own input, or it would never see end of
    // file when the parent closes m_in.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    execv(args[0], args.data());
    // _exit skips the exit handlers and buffered output copied from the parent, which would
    // otherwise run twice.
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  if (pid < 0) {
    close(toChild[1]);
    close(fromChild[0]);
    return;
  }
  m_pid = pid;
  m_in = toChild[1];
  m_out = fromChild[0];
  // A child that dies must not kill the test through SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

EngineProcess::~EngineProcess() {
  if (m_pid <= 0) return;
  writeAll("quit\n");
  close(m_in);
  // Wait a bounded time for the orderly end, then stop it.
  constexpr int kWaitSteps = 100;
  constexpr useconds_t kStep = 10000;
  for (int i = 0; i < kWaitSteps; ++i) {
    if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
      close(m_out);
      return;
    }
    usleep(kStep);
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
  close(m_out);
}

// write() may take only part of the bytes, so done marks where the next call resumes; an
// interrupted call is simply repeated.
bool EngineProcess::writeAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(m_in, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::vector<gtp::Response> EngineProcess::ask(const std::vector<std::string>& commands,
                                              std::chrono::milliseconds limit) {
  std::vector<gtp::Response> replies;
  if (!running()) return {};
  std::string batch;
  for (const std::string& c : commands) batch += c + "\n";
  // The engine answers while we write; a batch larger than the pipes would
  // need both sides at once, so callers keep batches to a few kilobytes.
  if (!writeAll(batch)) return {};
  // One deadline covers the whole batch: when 15 s of a 20 s limit are gone, the next poll waits
  // at most 5 s.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buf[4096];
  while (replies.size() < commands.size()) {
    while (auto r = m_reader.next()) replies.push_back(std::move(*r));
    if (replies.size() == commands.size()) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{m_out, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    const ssize_t n = read(m_out, buf, sizeof buf);
    if (n <= 0) return {};
    m_reader.feed(std::string_view(buf, static_cast<size_t>(n)));
  }
  return replies;
}

std::optional<gtp::Response> EngineProcess::ask(const std::string& command) {
  auto r = ask(std::vector<std::string>{command});
  if (r.empty()) return std::nullopt;
  return r.front();
}

}  // namespace korvo::teste
