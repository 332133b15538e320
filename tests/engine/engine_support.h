#pragma once
// The scripted fake engine and the files it logs to, for engine tests.

#include <string>
#include <vector>

namespace korvo::engine::testing {

// The fake engine's command with `options` (see fake_engine.cpp).
std::vector<std::string> fakeEngine(std::vector<std::string> options = {});

// A log file of its own for one fake engine, removed with this object.
class EngineLog {
 public:
  EngineLog();
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;
  const std::string& path() const { return m_path; }
  // The command lines logged, ids taken off ("boardsize 9", ...).
  std::vector<std::string> commands() const;
  // The engine's process id, or -1 before it has started.
  int pid() const;
  // The helpers it started (--helpers).
  std::vector<int> helpers() const;

 private:
  std::string m_path;
};

// True when process `pid` no longer exists (waits at most 2 s for it).
bool processGone(int pid);

}  // namespace korvo::engine::testing
