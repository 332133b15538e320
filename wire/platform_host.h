#pragma once
// Where the server is found, shared by the server and the client: its TCP
// port, and host name lookup over POSIX.

#include <cstdint>
#include <optional>
#include <string>

namespace korvo::wire {

constexpr uint16_t kServerPort = 60001;

// The first IPv4 address `host` resolves to, in dotted form; none when it
// does not resolve.
std::optional<std::string> firstIpv4Address(const std::string& host);

}  // namespace korvo::wire
