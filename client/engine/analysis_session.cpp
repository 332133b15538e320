/*
 * Numbers each command, writes it to the child process and matches the reply by that number.
 * readLine() turns the child's bytes into cleaned lines, open() finds the first line of a reply,
 * and command() or startAnalysis() decides how the rest is read. m_streaming is true while an
 * analysis reply is still open; stopAnalysis() has to close it before another command is sent.
 */
#include "client/engine/analysis_session.h"

#include "gtp/command.h"

namespace korvo::engine {

namespace {

Deadline after(std::chrono::milliseconds limit) { return std::chrono::steady_clock::now() + limit; }

// The id after "=" or "?", and the rest of the line after one blank.
bool splitReplyLine(const std::string& line, int& id, std::string& text) {
  // Scanning starts after the mark: "=12 ok" gives id 12 and text "ok", and "=12" gives 12 with an
  // empty text.
  size_t i = 1;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  const std::optional<int64_t> n = gtp::parseInt(std::string_view(line).substr(1, i - 1));
  id = n ? static_cast<int>(*n) : -1;
  if (i < line.size() && line[i] != ' ') return false;
  text = i < line.size() ? line.substr(i + 1) : std::string();
  return true;
}

}  // namespace

bool AnalysisSession::start(const std::vector<std::string>& argv, Reason& reason) {
  // Half a line left from an earlier engine must not be joined to the new one's output.
  m_lines = gtp::LineReader();
  m_nextId = 1;
  m_streaming = false;
  return m_child.start(argv, reason);
}

AnalysisSession::Got AnalysisSession::readLine(std::string& line, Deadline deadline) {
  for (;;) {
    // Buffered lines go first, because one read may bring several; the child is read only when no
    // complete line is left.
    if (std::optional<gtp::LineReader::Line> next = m_lines.next()) {
      line = gtp::cleanReplyLine(next->text);
      // Blanks at the end of a line do not make it non-empty.
      while (!line.empty() && line.back() == ' ') line.pop_back();
      return Got::Line;
    }
    std::string bytes;
    switch (m_child.read(bytes, deadline)) {
      case ChildProcess::Io::Done: m_lines.feed(bytes); break;
      case ChildProcess::Io::Closed: return Got::Ended;
      // A cancel only cuts a wait short; the caller looks again.
      case ChildProcess::Io::TimedOut:
      case ChildProcess::Io::Cancelled: return Got::TimedOut;
    }
  }
}

GtpReply AnalysisSession::open(std::string_view command, Deadline deadline) {
  const int id = m_nextId++;
  GtpReply reply;
  std::string line = std::to_string(id) + " " + std::string(command) + "\n";
  if (m_child.write(line, deadline) != ChildProcess::Io::Done) {
    reply.status = GtpReply::Status::Ended;
    return reply;
  }
  for (;;) {
    switch (readLine(line, deadline)) {
      case Got::Ended: reply.status = GtpReply::Status::Ended; return reply;
      case Got::TimedOut:
        // A timeout before the deadline was a cancelled wait, so the reading goes on.
        if (std::chrono::steady_clock::now() < deadline) continue;
        reply.status = GtpReply::Status::Silent;
        return reply;
      case Got::Line: break;
    }
    // Lines before a reply (an engine's chatter) are skipped.
    if (line.empty() || (line[0] != '=' && line[0] != '?')) continue;
    int got = -1;
    // Ids grow by one per command, so a late reply to an earlier command is not taken for this
    // one's.
    if (!splitReplyLine(line, got, reply.text) || got != id) {
      reply.status = GtpReply::Status::Unreadable;
      reply.problem = got >= 0 ? Reason{"resposta com outro número (", "reply with another id ("} +
                                     Reason::same(std::to_string(got) + ")")
                               : Reason{"resposta sem número", "reply without an id"};
      return reply;
    }
    reply.status = line[0] == '=' ? GtpReply::Status::Success : GtpReply::Status::Failure;
    return reply;
  }
}

GtpReply AnalysisSession::command(std::string_view command, std::chrono::milliseconds limit) {
  const Deadline deadline = after(limit);
  GtpReply reply = open(command, deadline);
  // Without a proper first line there is no reply body to read.
  if (reply.status != GtpReply::Status::Success && reply.status != GtpReply::Status::Failure) return reply;
  // The rest of a reply of several lines, up to its empty line.
  std::string line;
  for (;;) {
    switch (readLine(line, deadline)) {
      case Got::Ended: return reply;  // a last reply cut short by the end still counts
      case Got::TimedOut:
        if (std::chrono::steady_clock::now() < deadline) continue;
        reply.status = GtpReply::Status::Silent;
        return reply;
      case Got::Line: break;
    }
    if (line.empty()) return reply;
    // Further lines are joined with line breaks, so a list with one command per line keeps its
    // form.
    reply.text += "\n" + line;
  }
}

GtpReply AnalysisSession::startAnalysis(std::string_view command, std::chrono::milliseconds limit) {
  GtpReply reply = open(command, after(limit));
  if (reply.status == GtpReply::Status::Success) {
    // The reply stays open from here: its lines are left to nextLine().
    m_streaming = true;
  } else if (reply.status == GtpReply::Status::Failure) {
    // A refusal is an ordinary reply: read to its end.
    std::string line;
    while (readLine(line, after(limit)) == Got::Line && !line.empty()) reply.text += "\n" + line;
  }
  return reply;
}

// An empty line is the end of the reply, not a line of the analysis. Both that and the end of the
// engine clear m_streaming, so later calls return Closed without reading.
AnalysisSession::Next AnalysisSession::nextLine(std::string& line, Deadline deadline) {
  if (!m_streaming) return Next::Closed;
  switch (readLine(line, deadline)) {
    case Got::Ended: m_streaming = false; return Next::Ended;
    case Got::TimedOut: return Next::Waiting;
    case Got::Line: break;
  }
  if (!line.empty()) return Next::Line;
  m_streaming = false;
  return Next::Closed;
}

bool AnalysisSession::stopAnalysis(std::chrono::milliseconds limit) {
  // Nothing is written when no reply is open, as after a Closed from nextLine().
  if (!m_streaming) return true;
  const Deadline deadline = after(limit);
  if (m_child.write("\n", deadline) != ChildProcess::Io::Done) return false;
  std::string line;
  for (;;) {
    switch (nextLine(line, deadline)) {
      // Lines the engine wrote before it saw the stop are read and dropped.
      case Next::Line: continue;
      case Next::Closed: return true;
      case Next::Ended: return false;
      case Next::Waiting:
        // The deadline is tested here because Waiting can also come from a cancelled wait; before
        // it, the loop reads on.
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
  }
}

void AnalysisSession::quit(std::chrono::milliseconds limit) {
  if (!m_child.started()) return;
  // The analysis is closed first so that the reply to quit can be recognised. If that fails, quit
  // is skipped and the child is stopped directly.
  if (stopAnalysis(limit)) command("quit", limit);
  m_child.stop(limit);
}

}  // namespace korvo::engine
