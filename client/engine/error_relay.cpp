/*
 * Relays a pipe to standard error from a background thread. start() takes over the descriptor and
 * launches run(), which sleeps in poll until output or the wake pipe stirs it; take() gathers
 * bytes into lines and emit() writes them within the cap. stop() writes the wake byte, joins, then
 * closes the descriptors.
 */
#include "client/engine/error_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "client/engine/error_line.h"

namespace korvo::engine {

namespace {

// Bytes still read after stop() asked the thread to end: what the engine
// wrote before it was stopped, not an endless stream.
constexpr size_t kMostLastBytes = size_t{64} << 10;

}  // namespace

void ErrorRelay::start(int fd, std::string label) {
  stop();
  if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    m_wake[0] = m_wake[1] = -1;
    ::close(fd);
    return;
  }
  // A wake-up may come from the wake pipe alone; a blocking read would then hang and stop() would
  // never finish its join.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  m_fd = fd;
  m_label = std::move(label);
  m_line.clear();
  m_lineCut = false;
  m_relayed = 0;
  m_saidDropped = false;
  m_thread = std::thread([this] { run(); });
}

void ErrorRelay::stop() {
  if (m_thread.joinable()) {
    const char byte = 1;
    (void)!::write(m_wake[1], &byte, 1);
    m_thread.join();
  }
  // Closed only after the join, because the thread polls and reads these descriptors; -1 makes a
  // repeated stop() harmless.
  for (int* fd : {&m_fd, &m_wake[0], &m_wake[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void ErrorRelay::run() {
  char buffer[4096];
  bool stopping = false;
  size_t lastBytes = 0;
  for (;;) {
    pollfd p[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    // Once stopping, poll is skipped: reads go on until the pipe is empty, ends or has given
    // kMostLastBytes more.
    if (!stopping) {
      if (poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      stopping = (p[1].revents & POLLIN) != 0;
    }
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0) {
      take(buffer, static_cast<size_t>(n));
      if (stopping && (lastBytes += static_cast<size_t>(n)) >= kMostLastBytes) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The end of its output, or nothing more to read once asked to stop.
    if (n == 0 || stopping || errno != EAGAIN) break;
  }
  // A last line that came without a line feed is still written.
  if (!m_line.empty()) emit();
}

void ErrorRelay::take(const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] == '\n') {
      emit();
    } else if (m_line.size() < kMostErrorLineBytes) {
      m_line += bytes[i];
    } else {
      m_lineCut = true;
    }
  }
}

void ErrorRelay::emit() {
  // The extra 1 stands for the line feed, so empty lines use up the cap too.
  const size_t size = m_line.size() + 1;
  if (m_relayed + size <= kMostRelayedBytes) {
    m_relayed += size;
    writeErrorLine(m_label + ": " + m_line + (m_lineCut ? "\u2026" : ""));
  } else if (!m_saidDropped) {
    m_saidDropped = true;
    writeErrorLine(m_label + ": (more than " + std::to_string(kMostRelayedBytes >> 10) +
                   " KiB on standard error; the rest is left out)");
  }
  m_line.clear();
  m_lineCut = false;
}

}  // namespace korvo::engine
