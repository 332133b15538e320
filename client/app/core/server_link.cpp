/*
 * Passes one request at a time from the window thread to a network thread and a parsed reply back,
 * with an auto-reset event for each direction. sendRequest fills the request fields and signals;
 * run wakes in awaitRequest, lets serveRequest send, receive and parse, then signals that the
 * reply can be taken. The request fields have no lock, so the next request must wait until the
 * last reply has been taken. Closing the events and shutting the connection down is what gets the
 * thread out of its waits.
 */
#include "client/app/core/server_link.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "wire/platform_host.h"

namespace korvo::app {

ServerLink::ServerLink(ReplyReader reader) : m_reader(std::move(reader)) {}

ServerLink::~ServerLink() {
  stopNetworkThread();
  if (m_thread.joinable()) m_thread.join();
}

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
  if (m_thread.joinable()) m_thread.join();  // a thread that ended by itself
  // The flags are reset before the thread exists, because run writes them too: reset afterwards,
  // they could wipe out the result of a connect that failed at once.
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

void ServerLink::sendRequest(wire::RequestKind kind, std::string_view text, int boardSize) {
  // One byte is kept for the NUL, so a text that fills the buffer or exceeds it is cut.
  m_requestLength = std::min(text.size(), m_request.size() - 1);
  std::copy_n(text.data(), m_requestLength, m_request.data());
  m_request[m_requestLength] = '\0';
  m_boardSize = boardSize;
  m_pendingKind = kind;
  // Signalled last, when the text, its length, the board size and the kind are all in place for
  // the thread to read.
  m_requestEvent.set();
}

wire::Reply ServerLink::takeReply() {
  std::lock_guard lock(m_handOver);
  // Leaves a RefusedReply behind, so a reply is handed out once and no old one can turn up later.
  return std::exchange(m_read, wire::RefusedReply{});
}

std::optional<wire::Reply> ServerLink::pollReply() {
  if (!m_replyEvent.tryWait()) return std::nullopt;
  return takeReply();
}

std::optional<wire::Reply> ServerLink::waitReply(std::chrono::milliseconds timeout) {
  if (m_replyEvent.waitFor(timeout) != AutoResetEvent::Wait::Signalled) return std::nullopt;
  return takeReply();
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
    m_stopping = true;
    // Wake whatever the thread is blocked in; it then leaves by itself.
    m_connection.shutdown();
    // A thread started after this finds its request event closed and ends with EventFailed, unless
    // createSyncObjects has opened the events again.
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
  // Stored before m_threadEnded, so that whoever sees the thread ended and then asks for the exit
  // code gets the final one.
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
  // The text and its NUL go out together.
  if (!m_connection.send(m_request.data(), m_requestLength + 1)) return LinkExit::SendFailed;
  size_t held = 0;
  if (!receiveReply(held)) return LinkExit::Lost;
  // Parsed before the lock is taken, so the window thread can be held up only for the move of the
  // finished value.
  wire::Reply read = m_reader(kind, std::string_view(m_reply.data(), held), m_boardSize);
  std::lock_guard lock(m_handOver);
  m_read = std::move(read);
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
    // A reply may arrive in several pieces, and only the last byte of what has come is looked at.
    // This relies on one request being out at a time, so that nothing follows the line feed.
    if (m_reply[held - 1] == '\n') break;
  }
  m_reply[held] = '\0';
  return open;
}

}  // namespace korvo::app
