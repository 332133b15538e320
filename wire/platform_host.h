#pragma once
// Host name lookup over POSIX, shared by the server and the client.

#include <optional>
#include <string>

namespace korvo::wire {

// The first IPv4 address `host` resolves to, in dotted form; none when it
// does not resolve.
std::optional<std::string> firstIpv4Address(const std::string& host);

}  // namespace korvo::wire
