#pragma once
// A GTP conversation with an engine run as a child process: one command
// line out, one reply back, each within a time limit. Commands carry
// increasing ids and a reply must echo its command's id.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "client/engine/child_process.h"
#include "gtp/response.h"

namespace korvo::engine {

struct GtpReply {
  enum class Status {
    Success,     // "=": text holds the result
    Failure,     // "?": text holds the engine's message
    Ended,       // the engine closed its output or died
    Silent,      // no complete reply within the time limit
    Unreadable,  // a reply with another id
    Cancelled,   // cancel() cut the wait short
  };
  Status status = Status::Ended;
  std::string text;  // the engine's result or message
  Reason problem;    // what was wrong with an Unreadable reply
  bool ok() const { return status == Status::Success; }
};

class GtpSession {
 public:
  // Starts the engine; false with the reason when it cannot run.
  bool start(const std::vector<std::string>& argv, Reason& reason);
  bool started() const { return m_child.started(); }
  // Sends `command` (a name and its arguments, no line feed) and reads its
  // reply, giving up after `limit`.
  GtpReply command(std::string_view command, std::chrono::milliseconds limit);
  // From any thread: the command in progress returns Cancelled at once.
  void cancel() { m_child.cancel(); }
  // Ends the engine without a word: its input closes, it is given `grace`
  // and then killed.
  void stop(std::chrono::milliseconds grace) { m_child.stop(grace); }
  // Says quit, reads the reply for up to `limit`, then waits for the engine
  // to end (killing it after `limit` more). Safe when it never started.
  void quit(std::chrono::milliseconds limit);

 private:
  ChildProcess m_child;
  gtp::ResponseReader m_reader;
  int m_nextId = 1;
};

}  // namespace korvo::engine
