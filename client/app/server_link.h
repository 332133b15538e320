#pragma once
// The link to korvo_server: one network thread owns the TCP connection; the
// window thread hands it one request at a time (sendRequest) and polls for
// the parsed reply once per frame (pollReply), so drawing never waits.
//
// Life: lookUpServerAddress, createSyncObjects, startNetworkThread, then
// requests; stopNetworkThread and closeSyncObjects at the end. The request
// event starts unsignalled, the reply event signalled (idle before the
// first request). One recursive mutex guards the data the peer's format and
// parse touch; the network thread holds it only while formatting a request
// and parsing a reply, never across send or receive.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "client/app/auto_reset_event.h"
#include "client/app/platform_socket.h"
#include "wire/client_protocol.h"
#include "wire/platform_host.h"

namespace korvo::app {

// What the network thread asks of the game; both are called under the mutex.
class LinkPeer {
 public:
  virtual ~LinkPeer() = default;
  // Writes the request text of `kind` and returns its length.
  virtual size_t formatRequest(wire::RequestKind kind, wire::MessageBuffer& out) = 0;
  // Applies `reply` (exactly the bytes received); true when it is accepted.
  virtual bool parseReply(wire::RequestKind kind, std::string_view reply) = 0;
};

// Why the network thread ended.
enum class LinkExit : int {
  Running = 0,
  NoSockets = 1,     // socket layer unavailable (never on this platform)
  NoConnection = 2,  // socket or connect failed
  EventFailed = 3,   // an event wait or signal failed, or the link was stopped
  SendFailed = 4,    // the connection was lost while sending
  Lost = 5,          // the server closed the connection, or it failed
};

class ServerLink {
 public:
  static constexpr uint16_t kPort = wire::kServerPort;

  explicit ServerLink(LinkPeer& peer);
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;
  // Stops the thread if it still runs.
  ~ServerLink();

  // Finds the server: KORVO_HOST or the own host name, its first IPv4
  // address, port kPort. False when any step fails.
  bool lookUpServerAddress();
  // Points the link elsewhere (tests, relays); before startNetworkThread.
  void setServerAddress(std::string address, uint16_t port);
  const std::string& serverAddress() const { return m_address; }
  uint16_t serverPort() const { return m_port; }

  // Opens the request event (unsignalled) and the reply event (signalled).
  bool createSyncObjects();
  // Starts the network thread; false (thread ended stays set) on failure.
  bool startNetworkThread();
  // Window thread, only while the link is idle: hands over one request.
  void sendRequest(wire::RequestKind kind);
  // Window thread: true once when a reply was parsed (or for the initial
  // idle state), without waiting.
  bool pollReply();
  // The same, waiting at most `timeout` for the reply.
  bool waitReply(std::chrono::milliseconds timeout);
  // Closes both events; a thread waiting on one wakes and ends.
  void closeSyncObjects();
  // Ends the thread, even one blocked in a socket call or a wait, and joins.
  void stopNetworkThread();

  // A connection that closes or fails ends the thread at once, whether a
  // reply is awaited or the link is idle (it is watched every kIdleCheck).
  static constexpr std::chrono::milliseconds kIdleCheck{100};

  // True before the thread starts and once it has finished.
  bool threadEnded() const { return m_threadEnded.load(); }
  bool connected() const { return m_connected.load(); }
  // The thread has ended after a connection was made and then lost.
  bool connectionLost() const;
  LinkExit exitCode() const { return m_exitCode.load(); }
  // Whether the last reply passed its test; read after pollReply.
  bool replyOk() const { return m_replyOk.load(); }
  void clearReplyOk() { m_replyOk.store(false); }
  wire::RequestKind pendingKind() const { return m_pendingKind.load(); }
  std::recursive_mutex& mutex() { return m_mutex; }

 private:
  void run();
  // Waits for the next request while watching the connection; Running when
  // one is ready, else why the thread must end.
  LinkExit awaitRequest();
  // Steps 5 to 8 of one request: format, send, receive, parse; Running
  // when the reply was parsed.
  LinkExit serveRequest();
  // Reads one reply; false when the connection closed or failed first.
  bool receiveReply(size_t& held);

  LinkPeer& m_peer;
  std::string m_address;
  uint16_t m_port = kPort;
  std::recursive_mutex m_mutex;
  AutoResetEvent m_requestEvent;
  AutoResetEvent m_replyEvent;
  std::thread m_thread;
  TcpConnection m_connection;
  std::atomic<wire::RequestKind> m_pendingKind{wire::RequestKind::InitGame};
  std::atomic<bool> m_replyOk{false};
  std::atomic<bool> m_connected{false};
  std::atomic<bool> m_threadEnded{true};
  std::atomic<bool> m_stopping{false};
  std::atomic<LinkExit> m_exitCode{LinkExit::Running};
  // The network thread's own buffers.
  wire::MessageBuffer m_request{};
  wire::MessageBuffer m_reply{};
};

}  // namespace korvo::app
