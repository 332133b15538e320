/*
 * Runs the request and reply exchange with the server on its own thread. sendRequest stores a kind
 * and signals the request event; the thread formats, sends, receives and parses, then signals the
 * reply event that the window thread polls. There is a single slot for the pending kind and one
 * buffer each way, so a new request may only follow the previous reply. Any failure ends the
 * thread, leaving the cause in the exit code.
 */
#include "client/app/server_link.h"

#include <system_error>

#include "wire/platform_host.h"

namespace korvo::app {

ServerLink::ServerLink(LinkPeer& peer) : m_peer(peer) {}

ServerLink::~ServerLink() {
  stopNetworkThread();
  if (m_thread.joinable()) m_thread.join();
}

// The stored address and port change only after both lookups succeed; a failure keeps the earlier
// ones.
bool ServerLink::lookUpServerAddress() {
  const std::optional<std::string> host = wire::serverHostName();
  if (!host) return false;
  const std::optional<std::string> address = wire::firstIpv4Address(*host);
  if (!address) return false;
  m_address = *address;
  m_port = kPort;
  return true;
}

void ServerLink::setServerAddress(std::string address, uint16_t port) {
  m_address = std::move(address);
  m_port = port;
}

bool ServerLink::createSyncObjects() {
  m_requestEvent.open(false);
  m_replyEvent.open(true);
  return true;
}

bool ServerLink::startNetworkThread() {
  // Assigning to a std::thread that is still joinable would terminate the program. The flags below
  // are reset before the new thread exists, so they cannot overwrite what it reports.
  if (m_thread.joinable()) m_thread.join();  // a thread that ended by itself
  m_connected = false;
  m_threadEnded = false;
  m_stopping = false;
  m_exitCode = LinkExit::Running;
  try {
    m_thread = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    m_threadEnded = true;
    return false;
  }
  return true;
}

void ServerLink::sendRequest(wire::RequestKind kind) {
  // Stored before the signal, so the woken thread reads the new kind.
  m_pendingKind = kind;
  m_requestEvent.set();
}

bool ServerLink::pollReply() { return m_replyEvent.tryWait(); }

bool ServerLink::waitReply(std::chrono::milliseconds timeout) {
  return m_replyEvent.waitFor(timeout) == AutoResetEvent::Wait::Signalled;
}

void ServerLink::closeSyncObjects() {
  m_requestEvent.close();
  m_replyEvent.close();
}

bool ServerLink::connectionLost() const {
  const LinkExit code = m_exitCode.load();
  return m_threadEnded.load() && (code == LinkExit::SendFailed || code == LinkExit::Lost);
}

void ServerLink::stopNetworkThread() {
  if (!m_threadEnded) {
    // Set before the shutdown, so that run, on seeing its socket call fail, already knows this was
    // a stop and not a lost server.
    m_stopping = true;
    // Wake whatever the thread is blocked in; it then leaves by itself.
    m_connection.shutdown();
    m_requestEvent.close();
    m_replyEvent.close();
  }
  if (m_thread.joinable()) m_thread.join();
  m_threadEnded = true;
}

void ServerLink::run() {
  m_connected = false;
  LinkExit code = LinkExit::EventFailed;
  if (!m_connection.open()) {
    code = LinkExit::NoConnection;
  } else if (!m_connection.connect(m_address, m_port)) {
    code = LinkExit::NoConnection;
  } else {
    m_connected = true;
    for (;;) {
      code = awaitRequest();
      if (code != LinkExit::Running) break;
      code = serveRequest();
      if (code != LinkExit::Running) break;
      // Signalled after serveRequest has released the mutex, when the parsed result is complete.
      if (!m_replyEvent.set()) {
        code = LinkExit::EventFailed;
        break;
      }
    }
  }
  // A stop shuts the connection down itself: that is no lost server.
  if (m_stopping) code = LinkExit::EventFailed;
  m_connected = false;
  m_connection.close();
  // The code is stored before the ended flag: whoever sees the flag set can then read the final
  // code.
  m_exitCode = code;
  m_threadEnded = true;
}

LinkExit ServerLink::awaitRequest() {
  for (;;) {
    switch (m_requestEvent.waitFor(kIdleCheck)) {
      case AutoResetEvent::Wait::Signalled: return LinkExit::Running;
      case AutoResetEvent::Wait::Closed: return LinkExit::EventFailed;
      case AutoResetEvent::Wait::TimedOut:
        if (!m_connection.stillOpen()) return LinkExit::Lost;
        break;
    }
  }
}

LinkExit ServerLink::serveRequest() {
  const wire::RequestKind kind = m_pendingKind;
  size_t length;
  {
    std::lock_guard lock(m_mutex);
    // One byte more than this length is sent, so the peer must return at most the buffer size
    // minus one.
    length = m_peer.formatRequest(kind, m_request);
  }
  m_request.back() = '\0';
  // The text and its NUL go out together.
  if (!m_connection.send(m_request.data(), length + 1)) return LinkExit::SendFailed;
  size_t held = 0;
  if (!receiveReply(held)) return LinkExit::Lost;
  std::lock_guard lock(m_mutex);
  // A rejected reply only clears m_replyOk; the connection stays in use for the next request.
  m_replyOk = m_peer.parseReply(kind, std::string_view(m_reply.data(), held));
  return LinkExit::Running;
}

bool ServerLink::receiveReply(size_t& held) {
  const size_t limit = m_reply.size() - 1;
  held = 0;
  // A reply ends with its line feed, or when the buffer is full; a closed
  // or failed connection before that is no reply at all.
  bool open = true;
  while (held < limit) {
    const ssize_t got = m_connection.receive(m_reply.data() + held, limit - held);
    if (got <= 0) {
      open = false;
      break;
    }
    held += static_cast<size_t>(got);
    // Only the last byte of each read is tested: a line feed with more bytes behind it in the same
    // read does not end the reply.
    if (m_reply[held - 1] == '\n') break;
  }
  m_reply[held] = '\0';
  return open;
}

}  // namespace korvo::app
