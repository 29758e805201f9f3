#include "shell/commands/relay.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "context/deployment.hpp"
#include "shell/commands/game_reader.hpp"
#include "shell/commands/os_error.hpp"

namespace morvendel::shell {
namespace {

std::expected<void, std::string> set_nonblocking(int descriptor, bool nonblocking) {
  int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0) return std::unexpected{os_error_text(errno)};
  flags = nonblocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
  if (fcntl(descriptor, F_SETFL, flags) < 0) return std::unexpected{os_error_text(errno)};
  return {};
}

std::expected<void, std::string> wait_until_connected(int descriptor, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::unexpected{std::string{"connection timed out"}};
    pollfd watched{.fd = descriptor, .events = POLLOUT, .revents = 0};
    int ready = poll(&watched, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX)));
    if (ready == 0) return std::unexpected{std::string{"connection timed out"}};
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal is no answer from the server: wait for the rest
      return std::unexpected{os_error_text(errno)};
    }
    int pending = 0;
    socklen_t length = sizeof pending;
    if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &pending, &length) < 0) return std::unexpected{os_error_text(errno)};
    if (pending != 0) return std::unexpected{os_error_text(pending)};
    return {};
  }
}

}  // namespace

bool is_game_server_host(std::string_view host) {
  return host == deployment::main_realm_host || host == deployment::test_realm_host;
}

std::expected<Socket, std::string> connect_with_timeout(const SocketAddress& address, std::chrono::milliseconds limit) {
  Socket socket{::socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (!socket) return std::unexpected{os_error_text(errno)};
  if (auto done = set_nonblocking(socket.get(), true); !done) return std::unexpected{done.error()};
  int started = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address.storage), address.length);
  int start_error = errno;
  if (auto done = set_nonblocking(socket.get(), false); !done) return std::unexpected{done.error()};
  if (started == 0) return socket;
  if (start_error != EINPROGRESS) return std::unexpected{os_error_text(start_error)};
  if (auto connected = wait_until_connected(socket.get(), limit); !connected) return std::unexpected{connected.error()};
  return socket;
}

std::uint64_t current_generation(Game& game) {
  std::lock_guard lock{game.generation_mutex};
  return game.generation;
}

std::expected<void, std::string> game_connect(const framework::AppHandle& app, Game& game, const std::string& host,
                                              std::uint16_t port, const HostResolver& resolve) {
  auto generation = game_connect_begin(game, host, port);
  if (!generation) return std::unexpected{generation.error()};
  return game_connect_finish(app, game, host, *generation, resolve);
}

std::expected<std::uint64_t, std::string> game_connect_begin(Game& game, const std::string& host, std::uint16_t port) {
  if (!is_game_server_host(host) || port != game_port) {
    return std::unexpected{"Unsupported game server " + host + ":" + std::to_string(port)};
  }
  {
    std::lock_guard lock{game.stream_mutex};
    if (auto old = std::exchange(game.stream, std::nullopt)) {
      // Shutting the connection down (not just closing this handle) also wakes its reader.
      ::shutdown(old->get(), SHUT_RDWR);
    }
  }
  std::lock_guard lock{game.generation_mutex};
  return ++game.generation;
}

std::expected<void, std::string> game_connect_finish(const framework::AppHandle& app, Game& game,
                                                     const std::string& host, std::uint64_t generation,
                                                     const HostResolver& resolve) {
  auto addresses = resolve(host, game_port);
  if (!addresses) return std::unexpected{addresses.error()};
  if (addresses->empty()) return std::unexpected{std::string{"The game server's address could not be found."}};
  auto socket = connect_with_timeout(addresses->front(), game_connect_time_limit);
  if (!socket) return std::unexpected{socket.error()};
  int on = 1;
  (void)setsockopt(socket->get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  Socket reader_socket{fcntl(socket->get(), F_DUPFD_CLOEXEC, 0)};
  if (!reader_socket) return std::unexpected{os_error_text(errno)};
  {
    std::lock_guard lock{game.stream_mutex};
    game.stream = std::move(*socket);  // a socket still in the slot is closed, not shut down
  }
  start_game_reader(GameReaderTask{app, std::move(reader_socket), generation});
  return {};
}

std::expected<void, std::string> game_write(Game& game, std::string_view data, std::chrono::milliseconds stall_limit) {
  // A handle of the write's own on the connection: the slot's lock is held only to take it.
  Socket connection;
  {
    std::lock_guard lock{game.stream_mutex};
    if (!game.stream) return std::unexpected{std::string{"Not connected to the game."}};
    connection = Socket{fcntl(game.stream->get(), F_DUPFD_CLOEXEC, 0)};
  }
  if (!connection) return std::unexpected{os_error_text(errno)};
  while (!data.empty()) {
    auto offered = std::min<std::size_t>(data.size(), INT_MAX);
    // MSG_NOSIGNAL: a connection the server has closed is an error to report, not a SIGPIPE.
    auto sent = ::send(connection.get(), data.data(), offered, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd watched{.fd = connection.get(), .events = POLLOUT, .revents = 0};
      int ready = poll(&watched, 1, static_cast<int>(std::min<std::int64_t>(stall_limit.count(), INT_MAX)));
      if (ready == 0) return std::unexpected{std::string{"failed to write whole buffer"}};
      if (ready < 0 && errno != EINTR) return std::unexpected{os_error_text(errno)};
      continue;
    }
    if (sent < 0) {
      if (errno == EINTR) continue;
      return std::unexpected{os_error_text(errno)};
    }
    if (sent == 0) return std::unexpected{std::string{"failed to write whole buffer"}};
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return {};
}

}  // namespace morvendel::shell
