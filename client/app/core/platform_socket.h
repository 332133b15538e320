#pragma once
// The few socket calls the client needs, over POSIX sockets: the host
// lookup and one blocking TCP connection.

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace korvo::app {

// One TCP/IPv4 connection. The thread that opened it sends, receives and
// closes; any thread may shut it down to wake a blocked call.
class TcpConnection {
 public:
  TcpConnection() = default;
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;
  ~TcpConnection();

  // Creates the stream socket; false when the system refuses.
  bool open();
  // Connects to a dotted IPv4 address; no retry, the system's own time-out.
  bool connect(const std::string& address, uint16_t port);
  // Sends all `size` bytes; false when the connection is lost.
  bool send(const char* data, size_t size);
  // Reads at most `room` bytes: the count read, 0 when the peer closed,
  // -1 on an error (a reset connection among them).
  ssize_t receive(char* data, size_t room);
  // Between requests: reads and drops what arrives unasked, without
  // waiting; false once the peer has closed or the connection failed.
  bool stillOpen();
  // Ends both directions; a call blocked in receive returns.
  void shutdown();
  void close();

 private:
  std::mutex m_mutex;  // guards m_fd against a shutdown racing a close
  int m_fd = -1;
};

}  // namespace korvo::app
