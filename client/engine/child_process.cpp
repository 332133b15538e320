#include "client/engine/child_process.h"

#include "client/engine/platform_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace korvo::engine {

namespace {

constexpr int kFirstInheritedFd = 3;
constexpr int kFdScanLimit = 4096;  // when close_range is unavailable
constexpr int kExecFailed = 127;
constexpr auto kReapPoll = std::chrono::milliseconds(10);
constexpr auto kExitGrace = std::chrono::milliseconds(500);
constexpr int kAdoptionRounds = 64;

// Children that are running, killed and reaped when the client exits. A
// child is forked and listed under the lock, so a look for adopted
// processes never takes a new engine for one.
std::mutex g_liveMutex;
std::vector<pid_t> g_live;

void forget(pid_t pid) {
  std::lock_guard lock(g_liveMutex);
  g_live.erase(std::remove(g_live.begin(), g_live.end(), pid), g_live.end());
}

void reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// A subreaper's children that are not engines are what engines left
// behind: each is killed with its group and reaped, until none is left
// (a process killed may leave children of its own, which come to us).
void endAdopted() {
  if (!isSubreaper()) return;
  for (int round = 0; round < kAdoptionRounds; ++round) {
    std::vector<pid_t> adopted;
    {
      std::lock_guard lock(g_liveMutex);
      for (const pid_t pid : childrenOf(getpid())) {
        if (std::find(g_live.begin(), g_live.end(), pid) != g_live.end()) continue;
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        adopted.push_back(pid);
      }
    }
    if (adopted.empty()) return;
    for (const pid_t pid : adopted) reap(pid);
  }
}

void endLiveChildren(std::chrono::milliseconds grace) {
  std::vector<pid_t> live;
  {
    std::lock_guard lock(g_liveMutex);
    live = g_live;
  }
  const auto until = std::chrono::steady_clock::now() + grace;
  for (pid_t pid : live) {
    // A child that was given its end of input gets a moment to leave.
    pid_t done = waitpid(pid, nullptr, WNOHANG);
    while (done == 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(kReapPoll);
      done = waitpid(pid, nullptr, WNOHANG);
    }
    // Its group goes whether or not it has: helpers it started.
    kill(-pid, SIGKILL);
    if (done == 0) {
      kill(pid, SIGKILL);
      reap(pid);
    }
    forget(pid);
  }
  endAdopted();
}

void endAtExit() { endLiveChildren(kExitGrace); }

const bool g_reapAtExit = (std::atexit(endAtExit), true);

int millisecondsUntil(Deadline deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // A deadline already past gives 0, so poll just checks and returns; a negative value would make
  // it wait without limit. The upper bound, about 12 days, keeps the count within an int.
  return static_cast<int>(std::clamp<int64_t>(left.count(), 0, 1 << 30));
}

enum class Wait { Ready, TimedOut, Cancelled };

void drain(int fd) {
  char bytes[64];
  // Stops on the EAGAIN of an empty pipe, so fd must be non-blocking. A negative fd is skipped.
  while (fd >= 0 && ::read(fd, bytes, sizeof bytes) > 0) {
  }
}

// Waits until fd is ready for `events`, the deadline passes or a byte
// arrives on `wake`.
Wait waitFor(int fd, short events, int wake, Deadline deadline) {
  for (;;) {
    pollfd p[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    // Without a wake pipe just the first entry is polled, and p[1].revents keeps its initial 0.
    const int ready = poll(p, wake >= 0 ? 2 : 1, millisecondsUntil(deadline));
    // Checked before the data pipe, so a cancel wins when both are ready.
    if (ready > 0 && (p[1].revents & POLLIN) != 0) {
      drain(wake);
      return Wait::Cancelled;
    }
    // A hang-up or error on fd also counts as ready; the caller's next read or write then finds
    // out which it is.
    if (ready > 0) return Wait::Ready;
    if (ready == 0) return Wait::TimedOut;
    if (errno != EINTR) return Wait::Ready;  // the read or write reports it
  }
}

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  // The regular-file test is needed because a directory can pass the X_OK check too.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

Reason execFailure(int error) {
  switch (error) {
    case ENOENT: return {"o programa não existe", "the program does not exist"};
    case EACCES: return {"sem permissão para executar o programa", "no permission to run the program"};
    case ENOEXEC: return {"o ficheiro não é um programa", "the file is not a program"};
    case E2BIG: return {"o comando é longo demais para o sistema", "the command is too long for the system"};
    case ENAMETOOLONG: return {"o caminho do programa é longo demais", "the program's path is too long"};
    case ELOOP: return {"o caminho do programa dá voltas", "the program's path loops"};
    case ENOTDIR:
      return {"o caminho do programa passa por um ficheiro", "the program's path runs through a file"};
    case ENOMEM: return {"sem memória para executar o programa", "no memory to run the program"};
    case ETXTBSY: return {"o programa está a ser escrito", "the program is being written"};
    default:
      return Reason{"não foi possível executar o programa (", "the program could not be run ("} +
             Reason::same(std::string(std::strerror(error)) + ")");
  }
}

const Reason kNoResources{"sem recursos para criar um processo", "no resources to make a process"};

// In the child between fork and exec: only async-signal-safe calls.
// The child's standard input, output and error, in that order.
struct StandardFds {
  int input, output, error;
};

[[noreturn]] void runChild(StandardFds fds, int report, pid_t parent, const char* path, char* const* argv) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have gone before the line above took effect.
  if (getppid() != parent) _exit(kExecFailed);
  setpgid(0, 0);
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (dup2(fds.input, STDIN_FILENO) < 0 || dup2(fds.output, STDOUT_FILENO) < 0 ||
      dup2(fds.error, STDERR_FILENO) < 0) {
    const int error = errno;
    (void)!::write(report, &error, sizeof error);
    _exit(kExecFailed);
  }
  // Nothing else of the client (its server socket above all) reaches the
  // program; the report pipe stays open until the exec succeeds.
  if (close_range(kFirstInheritedFd, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
    for (int fd = kFirstInheritedFd; fd < kFdScanLimit; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
  execve(path, argv, environ);
  const int error = errno;
  (void)!::write(report, &error, sizeof error);
  _exit(kExecFailed);
}

// The last part of a program's path, which names its lines on standard
// error.
std::string programName(const std::string& program) {
  const size_t slash = program.find_last_of('/');
  return slash == std::string::npos ? program : program.substr(slash + 1);
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

void endAllChildren() { endLiveChildren(std::chrono::milliseconds(0)); }

std::string findProgram(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The <= lets a trailing colon count as one more, empty entry. An empty entry means the current
  // directory: "/bin:" searches /bin and then ".".
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + program;
    if (isExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

ChildProcess::ChildProcess() {
  // If this fails, both ends are -1: cancel() then does nothing and waits end by data or deadline
  // alone.
  if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) m_wake[0] = m_wake[1] = -1;
}

ChildProcess::~ChildProcess() {
  stop(std::chrono::milliseconds(0));
  closeFd(m_wake[0]);
  closeFd(m_wake[1]);
}

void ChildProcess::cancel() {
  const char byte = 1;
  // The byte stays in the pipe until a wait or the next start() drains it. A read or write that
  // finishes without waiting does not look at it.
  if (m_wake[1] >= 0) (void)!::write(m_wake[1], &byte, 1);
}

bool ChildProcess::start(const std::vector<std::string>& argv, Reason& reason) {
  stop(std::chrono::milliseconds(0));
  drain(m_wake[0]);  // a cancel meant for the last child
  if (argv.empty() || argv[0].empty()) {
    reason = {"comando vazio", "empty command"};
    return false;
  }
  const std::string path = findProgram(argv[0]);
  if (path.empty()) {
    reason = Reason{"programa não encontrado: ", "program not found: "} + Reason::same(argv[0]);
    return false;
  }
  // Everything the child needs is made before the fork.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int toChild[2];
  int fromChild[2];
  int errors[2];
  int report[2];
  int* const pipes[] = {toChild, fromChild, errors, report};
  for (size_t made = 0; made < std::size(pipes); ++made) {
    if (pipe2(pipes[made], O_CLOEXEC) != 0) {
      for (size_t k = 0; k < made; ++k) {
        close(pipes[k][0]);
        close(pipes[k][1]);
      }
      reason = kNoResources;
      return false;
    }
  }
  const pid_t parent = getpid();
  pid_t pid;
  {
    std::lock_guard lock(g_liveMutex);
    pid = fork();
    if (pid == 0)
      runChild({toChild[0], fromChild[1], errors[1]}, report[1], parent, path.c_str(), args.data());
    if (pid > 0) g_live.push_back(pid);
  }
  for (int fd : {toChild[0], fromChild[1], errors[1], report[1]}) close(fd);
  if (pid < 0) {
    for (int fd : {toChild[1], fromChild[0], errors[0], report[0]}) close(fd);
    reason = kNoResources;
    return false;
  }
  m_pid = pid;
  m_input = toChild[1];
  m_output = fromChild[0];
  m_errors.start(errors[0], programName(argv[0]));
  // The report pipe closes on a successful exec and carries errno otherwise.
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    stop(std::chrono::milliseconds(0));
    reason = execFailure(error);
    return false;
  }
  fcntl(m_input, F_SETFL, fcntl(m_input, F_GETFL) | O_NONBLOCK);
  fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
  return true;
}

ChildProcess::Io ChildProcess::write(std::string_view text, Deadline deadline) {
  if (m_input < 0) return Io::Closed;
  // A child that closed its input gives EPIPE here, never a SIGPIPE: the
  // signal is held while writing and a pending one is taken back.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  Io result = Io::Done;
  while (!text.empty()) {
    const ssize_t n = ::write(m_input, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      const Wait wait = waitFor(m_input, POLLOUT, m_wake[0], deadline);
      if (wait != Wait::Ready) {
        result = wait == Wait::TimedOut ? Io::TimedOut : Io::Cancelled;
        break;
      }
    } else {
      result = Io::Closed;
      if (errno == EPIPE) {
        const timespec zero{0, 0};
        // Takes back the pending SIGPIPE before the old mask returns, as unblocking it would
        // deliver it. The zero timeout means no wait if none is pending.
        sigtimedwait(&pipeSignal, nullptr, &zero);
      }
      break;
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return result;
}

ChildProcess::Io ChildProcess::read(std::string& out, Deadline deadline) {
  if (m_output < 0) return Io::Closed;
  char buffer[4096];
  for (;;) {
    // Reading comes before waiting, so output already in the pipe is returned even when the
    // deadline has passed. One call takes at most 4096 bytes.
    const ssize_t n = ::read(m_output, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
      return Io::Done;
    }
    if (n == 0) return Io::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return Io::Closed;
    const Wait wait = waitFor(m_output, POLLIN, m_wake[0], deadline);
    if (wait == Wait::TimedOut) return Io::TimedOut;
    if (wait == Wait::Cancelled) return Io::Cancelled;
  }
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
  closeFd(m_input);
  if (m_pid > 0) {
    const auto until = std::chrono::steady_clock::now() + grace;
    pid_t done = waitpid(m_pid, nullptr, WNOHANG);
    while (done == 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(kReapPoll);
      done = waitpid(m_pid, nullptr, WNOHANG);
    }
    // Its group too: a program that started helpers of its own.
    kill(-m_pid, SIGKILL);
    if (done == 0) {
      kill(m_pid, SIGKILL);
      reap(m_pid);
    }
    forget(m_pid);
    m_pid = -1;
    // And what it left behind in sessions of their own.
    endAdopted();
  }
  closeFd(m_output);
  m_errors.stop();
}

}  // namespace korvo::engine
