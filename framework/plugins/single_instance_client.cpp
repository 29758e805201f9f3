#include "framework/plugins/single_instance_client.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "framework/plugins/single_instance_socket.hpp"
#include "framework/system/os_error.hpp"
#include "framework/system/unique_fd.hpp"

namespace morvendel::framework::plugins {
namespace {

// How long a second start waits for the running instance's answer, all in all.
constexpr auto answer_patience = std::chrono::seconds{5};
// The running instance takes the lock a moment before it listens: a second start that comes
// in between tries again for a while.
constexpr auto connect_patience = std::chrono::seconds{3};
constexpr auto connect_retry = std::chrono::milliseconds{50};

}  // namespace

std::expected<void, std::string> hand_over_to_running_instance(const std::filesystem::path& socket_path,
                                                              const HandOver& hand_over) {
  auto address = socket_address(socket_path);
  if (!address) return std::unexpected{address.error()};
  auto deadline = std::chrono::steady_clock::now() + connect_patience;
  UniqueFd connection;
  for (;;) {
    connection = UniqueFd{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (!connection) return std::unexpected{os_error("cannot create a socket")};
    if (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) break;
    bool not_listening_yet = errno == ENOENT || errno == ECONNREFUSED;
    if (!not_listening_yet || std::chrono::steady_clock::now() > deadline) {
      return std::unexpected{os_error("cannot reach the running instance at " + socket_path.string())};
    }
    std::this_thread::sleep_for(connect_retry);
  }
  // The running instance hears only this user; a start tells only this user its arguments and
  // folder, and takes no answer from anyone else for a hand-over.
  if (!peer_is_this_user(connection.get())) {
    return std::unexpected{"the socket at " + socket_path.string() + " is served by another user"};
  }
  timeval send_limit{.tv_sec = std::chrono::seconds{answer_patience}.count(), .tv_usec = 0};
  setsockopt(connection.get(), SOL_SOCKET, SO_SNDTIMEO, &send_limit, sizeof send_limit);
  if (!send_all(connection.get(), encode_hand_over(hand_over))) return std::unexpected{os_error("cannot hand over")};
  ::shutdown(connection.get(), SHUT_WR);
  auto answer_deadline = std::chrono::steady_clock::now() + answer_patience;
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(answer_deadline - std::chrono::steady_clock::now());
    pollfd watched{connection.get(), POLLIN, 0};
    int ready = left.count() > 0 ? ::poll(&watched, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char answer = 0;
    ssize_t got = ::recv(connection.get(), &answer, 1, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got == 1 && answer == hand_over_acknowledgement) return {};
    break;
  }
  return std::unexpected{std::string{"the running instance did not answer"}};
}

}  // namespace morvendel::framework::plugins
