#pragma once
#include <sys/socket.h>

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace morvendel::shell {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// Turns a host name and a port into addresses for a stream connection, or the resolver's error
// text. Tests put a resolver of their own in its place.
using HostResolver = std::function<std::expected<std::vector<SocketAddress>, std::string>(const std::string& host,
                                                                                          std::uint16_t port)>;

// The system's resolver (getaddrinfo).
std::expected<std::vector<SocketAddress>, std::string> resolve_with_system(const std::string& host, std::uint16_t port);

}  // namespace morvendel::shell
