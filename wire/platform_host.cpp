/*
 * Finds the server in two steps: serverHostName picks a name from the environment or the machine,
 * and firstIpv4Address resolves such a name to dotted text.
 */
#include "wire/platform_host.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace korvo::wire {

namespace {
constexpr size_t kHostNameSize = 128;
}  // namespace

std::optional<std::string> serverHostName() {
  if (const char* host = std::getenv("KORVO_HOST"); host != nullptr && *host != '\0')
    return std::string(host);
  char name[kHostNameSize] = {};
  if (gethostname(name, sizeof name) != 0) return std::nullopt;
  // POSIX leaves it open whether a name cut to fit is terminated.
  name[kHostNameSize - 1] = '\0';
  return std::string(name);
}

std::optional<std::string> firstIpv4Address(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type, getaddrinfo may list the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  std::optional<std::string> dotted;
  for (const addrinfo* a = found; a != nullptr && !dotted; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text))
      dotted = text;
  }
  // `dotted` owns a copy of the text, so the list can go.
  freeaddrinfo(found);
  return dotted;
}

}  // namespace korvo::wire
