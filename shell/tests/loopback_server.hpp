#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "shell/commands/host_resolver.hpp"
#include "shell/socket.hpp"

namespace morvendel::shell::testing {

inline SocketAddress loopback_address(std::uint16_t port) {
  SocketAddress address;
  sockaddr_in ipv4{};
  ipv4.sin_family = AF_INET;
  ipv4.sin_port = htons(port);
  ipv4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::memcpy(&address.storage, &ipv4, sizeof ipv4);
  address.length = sizeof ipv4;
  return address;
}

// A TCP listener on 127.0.0.1 at a port the system picks; plays a realm's game server.
class LoopbackServer {
 public:
  explicit LoopbackServer(int backlog = 8) {
    listener_ = Socket{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    auto address = loopback_address(0);
    if (!listener_ || ::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address.storage), address.length) != 0 ||
        ::listen(listener_.get(), backlog) != 0) {
      throw std::runtime_error{"cannot listen on loopback"};
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
  }

  std::uint16_t port() const { return port_; }
  SocketAddress address() const { return loopback_address(port_); }

  // The next connection, or nothing within the time.
  std::optional<Socket> accept(std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
    pollfd watched{.fd = listener_.get(), .events = POLLIN, .revents = 0};
    if (::poll(&watched, 1, static_cast<int>(timeout.count())) != 1) return std::nullopt;
    return Socket{::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)};
  }

 private:
  Socket listener_;
  std::uint16_t port_ = 0;
};

inline void send_all(const Socket& socket, std::string_view bytes) {
  while (!bytes.empty()) {
    auto sent = ::send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) throw std::runtime_error{"send failed"};
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// Reads until `count` bytes have come, the peer has closed, or the time is up.
inline std::string receive(const Socket& socket, std::size_t count,
                           std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
  std::string bytes;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (bytes.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watched{.fd = socket.get(), .events = POLLIN, .revents = 0};
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) != 1) break;
    char buffer[4096];
    auto got = ::recv(socket.get(), buffer, std::min(sizeof buffer, count - bytes.size()), 0);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// True when the peer has ended the connection (a read gives end of stream or a reset).
inline bool peer_has_closed(const Socket& socket, std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
  pollfd watched{.fd = socket.get(), .events = POLLIN, .revents = 0};
  if (::poll(&watched, 1, static_cast<int>(timeout.count())) != 1) return false;
  char byte;
  return ::recv(socket.get(), &byte, 1, MSG_DONTWAIT) <= 0;
}

}  // namespace morvendel::shell::testing
