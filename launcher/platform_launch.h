#pragma once
// What the korvo launcher needs from the system: a look for a listening
// server, and the client run as a child that the launcher's signals reach.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace korvo::launcher {

// True when something accepts a TCP connection at address:port within
// `timeout` (the connection is closed at once).
bool somethingListens(const std::string& address, unsigned short port, std::chrono::milliseconds timeout);

// Runs `program` with `args` (standard streams shared), passing SIGINT,
// SIGTERM, SIGHUP and SIGQUIT on to it while it runs, and waits for it to
// end. Its exit code, 128 + the signal that ended it, or none when it
// could not be started (the reason then says why).
std::optional<int> runAndWait(const std::string& program, const std::vector<std::string>& args,
                              std::string& reason);

}  // namespace korvo::launcher
