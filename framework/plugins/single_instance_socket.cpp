/*
 * Helpers that both sides of the single-instance socket use: the socket's address, writing every
 * byte, and checking the peer's user.
 */
#include "framework/plugins/single_instance_socket.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvendel::framework::plugins {

std::expected<sockaddr_un, std::string> socket_address(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating NUL must fit in sun_path, hence >=. With Linux's 108-byte
  // sun_path, paths of at most 107 bytes pass.
  if (path.native().size() >= sizeof address.sun_path) return std::unexpected{path.string() + " is too long for a socket"};
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  return address;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error rather than SIGPIPE, and a partial send loops
    // on the rest.
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool peer_is_this_user(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // SO_PEERCRED gives the peer's credentials as they were when the socket was connected.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

}  // namespace morvendel::framework::plugins
