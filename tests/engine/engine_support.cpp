/*
 * Builds the fake engine's command line and reads back what that engine logged. The log file is
 * the only channel between the two processes, so tests poll it to learn how far the engine has
 * got.
 */
#include "engine_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace korvo::engine::testing {

std::vector<std::string> fakeEngine(std::vector<std::string> options) {
  options.insert(options.begin(), KORVO_FAKE_ENGINE);
  return options;
}

EngineLog::EngineLog() {
  char name[] = "/tmp/korvo_engine_log_XXXXXX";
  // The file exists, empty, before any engine runs; the engine opens it by name, so this
  // descriptor isn't needed.
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  m_path = name;
}

EngineLog::~EngineLog() { std::remove(m_path.c_str()); }

std::vector<std::string> EngineLog::commands() const {
  std::vector<std::string> out;
  std::ifstream file(m_path);
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("pid ", 0) == 0 || line.rfind("helper ", 0) == 0) continue;
    const size_t space = line.find(' ');
    // An id is a first word made only of digits: "12 play black C7" gives "play black C7", while
    // "boardsize 9" stays whole.
    const bool numbered = space != std::string::npos && line.find_first_not_of("0123456789") == space;
    out.push_back(numbered ? line.substr(space + 1) : line);
  }
  return out;
}

int EngineLog::pid() const {
  std::ifstream file(m_path);
  std::string word;
  int pid = -1;
  if (file >> word && word == "pid") file >> pid;
  return pid;
}

std::vector<int> EngineLog::helpers() const {
  std::vector<int> out;
  std::ifstream file(m_path);
  for (std::string line; std::getline(file, line);)
    if (line.rfind("helper ", 0) == 0) out.push_back(std::atoi(line.c_str() + 7));
  return out;
}

bool processGone(int pid) {
  // Catches the -1 that pid() gives for an engine that never logged; kill() would take it as many
  // processes.
  if (pid <= 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    // Signal 0 only tests for existence. A zombie still exists, so true also means the process was
    // reaped.
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace korvo::engine::testing
