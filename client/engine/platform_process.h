#pragma once
// What the client asks of the system to end every process its engines
// start: to be the subreaper of its descendants (a process an engine leaves
// behind, even in a session of its own, becomes the client's child instead
// of init's), to find its children, and to meet the signals that end it on
// a thread of its own instead of dying at once.

#include <sys/types.h>

#include <vector>

namespace korvo::engine {

// Makes this process the subreaper of its descendants; false when the
// system refuses.
bool becomeSubreaper();
// True once becomeSubreaper has succeeded.
bool isSubreaper();

// The processes whose parent is `parent`, read from /proc.
std::vector<pid_t> childrenOf(pid_t parent);

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread and so in every
// thread started from it later; call it before any other thread starts. A
// thread of its own waits for them, calls `onSignal` and then ends the
// process as the signal would have. Once per process.
void endBySignalsThrough(void (*onSignal)());

}  // namespace korvo::engine
