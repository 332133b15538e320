#pragma once
// Where the server is found, shared by the server and the client: its TCP
// port, and host name lookup over POSIX.

#include <cstdint>
#include <optional>
#include <string>

namespace korvo::wire {

constexpr uint16_t kServerPort = 60001;

// How the server's console line that says it accepts connections starts
// (the host, address and port follow); the launcher waits for it.
constexpr const char* kListeningLine = "Servidor à escuta em ";

// The host the server is at: KORVO_HOST when set and not empty, else this
// machine's host name (read into 128 bytes, the last one forced to NUL);
// none when the name cannot be read.
std::optional<std::string> serverHostName();

// The first IPv4 address `host` resolves to, in dotted form; none when it
// does not resolve.
std::optional<std::string> firstIpv4Address(const std::string& host);

}  // namespace korvo::wire
