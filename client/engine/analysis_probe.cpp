/*
 * Starts the listed engines one after another on a single thread and records for each whether its
 * command list names an analysis command. The mutex guards the answers, the stop flag and the
 * pointer to the session in use, through which stop() interrupts a wait.
 */
#include "client/engine/analysis_probe.h"

#include "client/engine/gtp_words.h"

namespace korvo::engine {

bool listsAnalysis(const std::string& list) {
  return listsCommand(list, "kata-analyze") || listsCommand(list, "lz-analyze");
}

AnalysisProbe::~AnalysisProbe() { stop(); }

void AnalysisProbe::stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    // The session is a local of run(), so it may only be touched under the mutex while m_asking
    // points to it.
    if (m_asking != nullptr) m_asking->cancel();
  }
  // Joined after the lock is released, since run() needs the mutex to finish.
  if (m_thread.joinable()) m_thread.join();
}

void AnalysisProbe::start(std::vector<EngineSpec> engines, std::chrono::milliseconds limit) {
  stop();
  std::lock_guard lock(m_mutex);
  m_stopping = false;
  m_answers.assign(engines.size(), Answer::Unknown);
  m_thread = std::thread(&AnalysisProbe::run, this, std::move(engines), limit);
}

std::vector<AnalysisProbe::Answer> AnalysisProbe::answers() const {
  std::lock_guard lock(m_mutex);
  return m_answers;
}

void AnalysisProbe::run(std::vector<EngineSpec> engines, std::chrono::milliseconds limit) {
  for (size_t i = 0; i < engines.size(); ++i) {
    GtpSession session;
    {
      std::lock_guard lock(m_mutex);
      if (m_stopping) return;
      m_asking = &session;
    }
    Reason reason;
    bool analyses = false;
    if (session.start(engines[i].commandFor(engines[i].levels), reason)) {
      const GtpReply reply = session.command("list_commands", limit);
      analyses = reply.ok() && listsAnalysis(reply.text);
      if (reply.status == GtpReply::Status::Success || reply.status == GtpReply::Status::Failure)
        session.quit(limit);
      else
        session.stop(std::chrono::milliseconds(0));
    }
    std::lock_guard lock(m_mutex);
    // Cleared before the session is destroyed at the end of this pass.
    m_asking = nullptr;
    m_answers[i] = analyses ? Answer::Analyses : Answer::DoesNot;
  }
}

}  // namespace korvo::engine
