#include "client/app/core/platform_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace korvo::app {

namespace {
// Bytes read at a time from a connection with nothing asked of it.
constexpr size_t kDrainSize = 512;
// Reads of unasked bytes per check, so a flooding peer cannot hold it.
constexpr int kDrainReads = 16;
}  // namespace

TcpConnection::~TcpConnection() { close(); }

bool TcpConnection::open() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (fd < 0) return false;
  std::lock_guard lock(m_mutex);
  m_fd = fd;
  return true;
}

bool TcpConnection::connect(const std::string& address, uint16_t port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return false;
  int result;
  do {
    result = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool TcpConnection::send(const char* data, size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL: a lost connection is a failed send, not a SIGPIPE.
    const ssize_t sent = ::send(m_fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

ssize_t TcpConnection::receive(char* data, size_t room) {
  ssize_t got;
  do {
    got = ::recv(m_fd, data, room, 0);
  } while (got < 0 && errno == EINTR);
  return got < 0 ? -1 : got;
}

bool TcpConnection::stillOpen() {
  for (int read = 0; read < kDrainReads; ++read) {
    pollfd watched{m_fd, POLLIN, 0};
    int ready;
    do {
      ready = ::poll(&watched, 1, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return false;
    if (ready == 0) return true;
    if ((watched.revents & (POLLERR | POLLNVAL)) != 0) return false;
    // Readable or hung up: a read tells a close from bytes nobody asked for.
    char dropped[kDrainSize];
    const ssize_t got = ::recv(m_fd, dropped, sizeof dropped, MSG_DONTWAIT);
    if (got == 0) return false;
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  }
  return true;
}

void TcpConnection::shutdown() {
  std::lock_guard lock(m_mutex);
  if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
}

void TcpConnection::close() {
  std::lock_guard lock(m_mutex);
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

}  // namespace korvo::app
