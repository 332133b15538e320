#pragma once
// The link to korvo_server: one network thread owns the TCP connection; the
// window thread hands it one request text at a time (sendRequest) and polls
// once per frame for the reply, read into a value (pollReply), so drawing
// never waits and the network thread touches none of the game's data.
//
// Life: lookUpServerAddress, createSyncObjects, startNetworkThread, then
// requests; stopNetworkThread and closeSyncObjects at the end. The request
// event starts unsignalled, the reply event signalled (idle before the
// first request, which polls as a RefusedReply).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "client/app/core/auto_reset_event.h"
#include "client/app/core/platform_socket.h"
#include "wire/client_protocol.h"
#include "wire/platform_host.h"

namespace korvo::app {

// Reads the bytes received for a request of `kind` on an n x n board into
// a value, on the network thread.
using ReplyReader = std::function<wire::Reply(wire::RequestKind kind, std::string_view received, int n)>;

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

  explicit ServerLink(ReplyReader reader = wire::readReply);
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
  // Window thread, only while the link is idle: hands over one request,
  // its text (without the NUL, which goes out after it) and the board size
  // its reply is read with.
  void sendRequest(wire::RequestKind kind, std::string_view text, int boardSize);
  // Window thread: the reply, once, when it has been read (a RefusedReply
  // for the initial idle state), without waiting.
  std::optional<wire::Reply> pollReply();
  // The same, waiting at most `timeout` for the reply.
  std::optional<wire::Reply> waitReply(std::chrono::milliseconds timeout);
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
  wire::RequestKind pendingKind() const { return m_pendingKind.load(); }

 private:
  void run();
  // Waits for the next request while watching the connection; Running when
  // one is ready, else why the thread must end.
  LinkExit awaitRequest();
  // One request: send, receive, read; Running when the reply was read.
  LinkExit serveRequest();
  // The reply handed over, taken once the reply event was consumed.
  wire::Reply takeReply();
  // Reads one reply; false when the connection closed or failed first.
  bool receiveReply(size_t& held);

  ReplyReader m_reader;
  std::string m_address;
  uint16_t m_port = kPort;
  AutoResetEvent m_requestEvent;
  AutoResetEvent m_replyEvent;
  std::thread m_thread;
  TcpConnection m_connection;
  std::atomic<wire::RequestKind> m_pendingKind{wire::RequestKind::InitGame};
  std::atomic<bool> m_connected{false};
  std::atomic<bool> m_threadEnded{true};
  std::atomic<bool> m_stopping{false};
  std::atomic<LinkExit> m_exitCode{LinkExit::Running};
  // The request, written by the window thread only while the link is idle.
  wire::MessageBuffer m_request{};
  size_t m_requestLength = 0;
  int m_boardSize = 0;
  // The network thread's own receive buffer.
  wire::MessageBuffer m_reply{};
  // The reply read, handed to the window thread.
  std::mutex m_handOver;
  wire::Reply m_read;
};

}  // namespace korvo::app
