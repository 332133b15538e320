#pragma once
// Which engines of a list can advise: each is started once, on a thread of
// its own, asked list_commands and told quit. An engine that lists
// kata-analyze or lz-analyze analyses; one that lists neither, fails or
// stays silent does not.

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client/engine/engine_list.h"
#include "client/engine/gtp_session.h"

namespace korvo::engine {

// True when it holds an analysis command the advisor speaks.
bool listsAnalysis(const std::string& list);

class AnalysisProbe {
 public:
  enum class Answer { Unknown, Analyses, DoesNot };

  AnalysisProbe() = default;
  AnalysisProbe(const AnalysisProbe&) = delete;
  AnalysisProbe& operator=(const AnalysisProbe&) = delete;
  // Cuts a probe in progress short and waits for the thread.
  ~AnalysisProbe();

  // Probes each engine in turn, each within `limit`; a probe still running
  // is ended first.
  void start(std::vector<EngineSpec> engines, std::chrono::milliseconds limit);
  // One answer per engine given, Unknown until it has been asked.
  std::vector<Answer> answers() const;

 private:
  void stop();
  void run(std::vector<EngineSpec> engines, std::chrono::milliseconds limit);

  std::thread m_thread;
  mutable std::mutex m_mutex;  // guards what follows
  std::vector<Answer> m_answers;
  bool m_stopping = false;
  GtpSession* m_asking = nullptr;  // the session of the probe running
};

}  // namespace korvo::engine
