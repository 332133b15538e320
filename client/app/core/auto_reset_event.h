#pragma once
// An auto-reset event: set() lets exactly one wait through and resets. A
// closed event fails every wait and set, which is how a thread blocked in
// wait() is woken for good.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace korvo::app {

class AutoResetEvent {
 public:
  // (Re)opens the event, signalled or not.
  void open(bool signalled);
  // Signals the event; false when it is closed.
  bool set();
  // Waits without time-out until signalled, then resets; false when closed.
  bool wait();
  enum class Wait { Signalled, TimedOut, Closed };
  // Waits at most `timeout` for the signal, and resets it when it came.
  Wait waitFor(std::chrono::milliseconds timeout);
  // Takes the signal if it is set, without waiting; false otherwise.
  bool tryWait();
  // Fails every present and future wait until the event is opened again.
  void close();

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_signalled = false;
  bool m_closed = true;
};

}  // namespace korvo::app
