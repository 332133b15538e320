/*
 * Probes a TCP address with a bounded wait, and runs a child program while relaying signals to it.
 * The relay rests on one global pid shared with the signal handler: signals stay blocked until the
 * pid is stored, and it is cleared once the child has been reaped. The handlers stay installed
 * after the run, so a late signal does not end the launcher before its caller has cleaned up.
 */
#include "launcher/platform_launch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace korvo::launcher {

namespace {

volatile sig_atomic_t g_child = 0;

constexpr int kPassedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalExitBase = 128;

void passOn(int signal) {
  // Zero means no child; kill with pid 0 would signal the launcher's whole process group.
  if (g_child > 0) ::kill(static_cast<pid_t>(g_child), signal);
}

}  // namespace

bool somethingListens(const std::string& address, unsigned short port, std::chrono::milliseconds timeout) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1) return false;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
  if (!connected && errno == EINPROGRESS) {
    pollfd wait{fd, POLLOUT, 0};
    // The socket turns writable when the connection fails as well as when it succeeds, so SO_ERROR
    // must tell which. A timeout or an interrupted poll counts as nobody listening.
    if (::poll(&wait, 1, static_cast<int>(timeout.count())) == 1) {
      int error = 0;
      socklen_t size = sizeof error;
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
  }
  ::close(fd);
  return connected;
}

std::optional<int> runAndWait(const std::string& program, const std::vector<std::string>& args,
                              std::string& reason) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into words, which must not grow or change after this.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // Signals that arrive before the child exists wait until it does.
  sigset_t passed, previous;
  sigemptyset(&passed);
  for (const int s : kPassedSignals) sigaddset(&passed, s);
  sigprocmask(SIG_BLOCK, &passed, &previous);
  struct sigaction action {};
  action.sa_handler = passOn;
  sigemptyset(&action.sa_mask);
  for (const int s : kPassedSignals) sigaction(s, &action, nullptr);

  pid_t pid = 0;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int s : kPassedSignals) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A signal mask survives exec; without the earlier mask the client would start with these
  // signals blocked and a relayed SIGTERM would stay pending.
  posix_spawnattr_setsigmask(&attributes, &previous);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int error = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number instead of setting errno.
  if (error != 0) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    reason = "cannot run " + program + ": " + std::strerror(error);
    return std::nullopt;
  }
  g_child = pid;
  // Pending signals are delivered here, so g_child must already hold the pid or they would be
  // lost.
  sigprocmask(SIG_SETMASK, &previous, nullptr);

  int status = 0;
  // The handlers are set without SA_RESTART, so a relayed signal interrupts the wait, which then
  // has to be resumed.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      reason = std::string("cannot wait for the client: ") + std::strerror(errno);
      return std::nullopt;
    }
  }
  // The system may reuse the pid once the child is reaped, and a later signal must not reach a
  // stranger.
  g_child = 0;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A client ended by SIGTERM (15) gives 143.
  if (WIFSIGNALED(status)) return kSignalExitBase + WTERMSIG(status);
  return kSignalExitBase;
}

}  // namespace korvo::launcher
