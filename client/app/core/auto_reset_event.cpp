/*
 * Wakes one waiting thread per signal, through two flags guarded by one mutex. Closing outranks a
 * signal still pending. The event starts closed, so open() has to come before the first set() or
 * wait.
 */
#include "client/app/core/auto_reset_event.h"

namespace korvo::app {

void AutoResetEvent::open(bool signalled) {
  std::lock_guard lock(m_mutex);
  m_signalled = signalled;
  m_closed = false;
}

bool AutoResetEvent::set() {
  {
    std::lock_guard lock(m_mutex);
    if (m_closed) return false;
    // A flag and not a count: two calls before a wait let one wait through.
    m_signalled = true;
  }
  m_changed.notify_one();
  return true;
}

bool AutoResetEvent::wait() {
  std::unique_lock lock(m_mutex);
  // The condition covers a signal given before the wait began, as well as spurious wake-ups.
  m_changed.wait(lock, [this] { return m_signalled || m_closed; });
  if (m_closed) return false;
  m_signalled = false;
  return true;
}

AutoResetEvent::Wait AutoResetEvent::waitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  if (!m_changed.wait_for(lock, timeout, [this] { return m_signalled || m_closed; })) return Wait::TimedOut;
  if (m_closed) return Wait::Closed;
  m_signalled = false;
  return Wait::Signalled;
}

bool AutoResetEvent::tryWait() {
  std::lock_guard lock(m_mutex);
  if (m_closed || !m_signalled) return false;
  m_signalled = false;
  return true;
}

void AutoResetEvent::close() {
  {
    std::lock_guard lock(m_mutex);
    m_closed = true;
  }
  // Every waiter has to leave; waking one would keep the others blocked.
  m_changed.notify_all();
}

}  // namespace korvo::app
