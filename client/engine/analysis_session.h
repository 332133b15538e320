#pragma once
// A GTP conversation with an analysing engine: plain commands, each with
// its reply, and a live analysis, whose reply is an "=" line followed by
// one line per interval until an empty input line stops the search and
// the engine closes the reply with an empty line.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/engine/child_process.h"
#include "client/engine/gtp_session.h"
#include "gtp/line_reader.h"

namespace korvo::engine {

class AnalysisSession {
 public:
  bool start(const std::vector<std::string>& argv, Reason& reason);
  // Sends `command` and reads its whole reply within `limit`.
  GtpReply command(std::string_view command, std::chrono::milliseconds limit);
  // Sends an analysis command and reads the first line of its reply
  // within `limit`: Success when the lines follow, else as command().
  GtpReply startAnalysis(std::string_view command, std::chrono::milliseconds limit);

  enum class Next {
    Line,     // a line of the analysis came
    Closed,   // the engine ended the reply itself
    Waiting,  // nothing complete before the deadline
    Ended,    // the engine closed its output or died
  };
  // The next line of the analysis running, waiting until `deadline`.
  Next nextLine(std::string& line, Deadline deadline);
  // Stops the analysis running and reads to the end of its reply; false
  // when the engine does not close it within `limit`.
  bool stopAnalysis(std::chrono::milliseconds limit);

  // Says quit, then waits for the engine to end (killing it after `limit`).
  void quit(std::chrono::milliseconds limit);
  void stop(std::chrono::milliseconds grace) { m_child.stop(grace); }

 private:
  enum class Got { Line, TimedOut, Ended };
  // The next line of the engine's output, cleaned as a reply line.
  Got readLine(std::string& line, Deadline deadline);
  // Writes "id command" and reads the reply's first line (skipping what
  // comes before one).
  GtpReply open(std::string_view command, Deadline deadline);

  ChildProcess m_child;
  gtp::LineReader m_lines;
  int m_nextId = 1;
  bool m_streaming = false;
};

}  // namespace korvo::engine
