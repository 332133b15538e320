#include "client/engine/platform_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace korvo::engine {

namespace {

std::atomic<bool> g_subreaper{false};

// The parent's id in /proc/PID/stat: the field after the state, which
// follows the last ")" (a program's name may hold any sign).
pid_t parentIn(const std::string& stat) {
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 >= stat.size()) return -1;
  return static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
}

std::string readSmallFile(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[512];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) text.assign(buffer, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, s);
  return set;
}

}  // namespace

bool becomeSubreaper() {
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return false;
  g_subreaper.store(true);
  return true;
}

bool isSubreaper() { return g_subreaper.load(); }

std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = ::readdir(proc)) {
    const char* name = entry->d_name;
    if (name[0] < '1' || name[0] > '9') continue;
    if (parentIn(readSmallFile(std::string("/proc/") + name + "/stat")) == parent)
      children.push_back(static_cast<pid_t>(std::atol(name)));
  }
  ::closedir(proc);
  return children;
}

void endBySignalsThrough(void (*onSignal)()) {
  const sigset_t set = endingSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set, onSignal] {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    onSignal();
    // The default action, taken by this thread alone: the process ends as
    // the signal says, for whoever waits for it.
    ::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
  }).detach();
}

}  // namespace korvo::engine
