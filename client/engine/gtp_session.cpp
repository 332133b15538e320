/*
 * Holds one GTP exchange at a time with a child process. command writes a numbered line, then
 * alternates between asking the reader for a response and feeding it more output until there is a
 * response, an error or an expired deadline. Trouble with the child becomes a reply status through
 * statusOf, so callers need only look at the reply.
 */
#include "client/engine/gtp_session.h"

namespace korvo::engine {

namespace {

GtpReply::Status statusOf(ChildProcess::Io io) {
  switch (io) {
    case ChildProcess::Io::TimedOut: return GtpReply::Status::Silent;
    case ChildProcess::Io::Cancelled: return GtpReply::Status::Cancelled;
    default: return GtpReply::Status::Ended;
  }
}

}  // namespace

bool GtpSession::start(const std::vector<std::string>& argv, Reason& reason) {
  // A new reader keeps leftover bytes of an earlier engine from being taken for replies to this
  // one.
  m_reader = gtp::ResponseReader();
  m_nextId = 1;
  return m_child.start(argv, reason);
}

GtpReply GtpSession::command(std::string_view command, std::chrono::milliseconds limit) {
  // One fixed deadline covers the write and all the reads: with a limit of 5 s, a write that takes
  // 1 s leaves 4 s for the reply.
  const Deadline deadline = std::chrono::steady_clock::now() + limit;
  const int id = m_nextId++;
  std::string line = std::to_string(id);
  line += ' ';
  line += command;
  line += '\n';
  GtpReply reply;
  if (const ChildProcess::Io io = m_child.write(line, deadline); io != ChildProcess::Io::Done) {
    reply.status = statusOf(io);
    return reply;
  }
  for (;;) {
    if (const std::optional<gtp::Response> found = m_reader.next()) {
      // The id is optional, and an empty one compares unequal, so a reply without a number also
      // ends up here.
      if (found->id != id) {
        reply.status = GtpReply::Status::Unreadable;
        reply.problem = found->id ? Reason{"resposta com outro número (", "reply with another id ("} +
                                        Reason::same(std::to_string(*found->id) + ")")
                                  : Reason{"resposta sem número", "reply without an id"};
        return reply;
      }
      reply.status = found->success ? GtpReply::Status::Success : GtpReply::Status::Failure;
      reply.text = found->text;
      return reply;
    }
    if (m_reader.error()) {
      reply.status = GtpReply::Status::Unreadable;
      reply.problem =
          Reason{"resposta ilegível (", "unreadable reply ("} + Reason::same(*m_reader.error() + ")");
      return reply;
    }
    std::string bytes;
    if (const ChildProcess::Io io = m_child.read(bytes, deadline); io != ChildProcess::Io::Done) {
      reply.status = statusOf(io);
      return reply;
    }
    m_reader.feed(bytes);
  }
}

void GtpSession::quit(std::chrono::milliseconds limit) {
  if (!m_child.started()) return;
  // The reply is ignored, since the child is stopped whatever it says.
  command("quit", limit);
  m_child.stop(limit);
}

}  // namespace korvo::engine
