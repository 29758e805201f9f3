#include "framework/plugins/single_instance_plugin.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/app.hpp"
#include "framework/own_process.hpp"
#include "framework/plugins/single_instance_folder.hpp"
#include "framework/unique_fd.hpp"

namespace morvendel::framework::plugins {
namespace {

constexpr std::size_t max_message_bytes = 64 * 1024;
constexpr auto io_timeout = std::chrono::seconds{2};
// The running instance takes the lock a moment before it listens: a second start that comes
// in between tries again for a while.
constexpr auto connect_patience = std::chrono::seconds{3};
constexpr auto connect_retry = std::chrono::milliseconds{50};
constexpr char acknowledgement = '\x06';

std::string os_error(const std::string& what) { return what + ": " + std::strerror(errno); }


struct HandOver {
  std::vector<std::string> arguments;
  std::string working_folder;
};


std::string own_working_folder() {
  std::error_code error;
  auto folder = std::filesystem::current_path(error);
  return error ? std::string{} : folder.string();
}

std::string encode(const HandOver& hand_over) {
  nlohmann::json message{{"args", hand_over.arguments}, {"cwd", hand_over.working_folder}};
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<HandOver> decode(const std::string& text) {
  auto message = nlohmann::json::parse(text, nullptr, false);
  if (!message.is_object()) return std::nullopt;
  auto args = message.find("args");
  auto cwd = message.find("cwd");
  if (args == message.end() || !args->is_array() || cwd == message.end() || !cwd->is_string()) return std::nullopt;
  HandOver hand_over{.arguments = {}, .working_folder = cwd->get<std::string>()};
  for (const auto& argument : *args) {
    if (!argument.is_string()) return std::nullopt;
    hand_over.arguments.push_back(argument.get<std::string>());
  }
  return hand_over;
}

std::expected<sockaddr_un, std::string> socket_address(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof address.sun_path) return std::unexpected{path.string() + " is too long for a socket"};
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  return address;
}

void set_timeouts(int fd) {
  timeval timeout{.tv_sec = std::chrono::seconds{io_timeout}.count(), .tv_usec = 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Everything up to the peer's end of writing; nothing when it is too long or too slow.
std::optional<std::string> receive_all(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > max_message_bytes) return std::nullopt;
  }
}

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
  set_timeouts(connection.get());
  if (!send_all(connection.get(), encode(hand_over))) return std::unexpected{os_error("cannot hand over")};
  ::shutdown(connection.get(), SHUT_WR);
  char answer = 0;
  ssize_t got = ::recv(connection.get(), &answer, 1, 0);
  if (got != 1 || answer != acknowledgement) return std::unexpected{std::string{"the running instance did not answer"}};
  return {};
}

bool peer_is_this_user(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

[[noreturn]] void end_process_now(int exit_code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(exit_code);
}

}  // namespace

// The running instance: holds the lock for its whole life and serves hand-overs on a thread.
class SingleInstancePlugin::Primary {
 public:
  Primary(UniqueFd lock, UniqueFd listener, std::filesystem::path socket_path, WeakAppHandle app,
          Callback on_second_instance)
      : lock_{std::move(lock)}, socket_path_{std::move(socket_path)} {
    auto serving = std::make_shared<Serving>();
    serving->listener = std::move(listener);
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) == 0) {
      serving->stop = UniqueFd{pipe_ends[0]};
      stop_ = UniqueFd{pipe_ends[1]};
    }
    thread_ = std::thread{[serving, app = std::move(app), callback = std::move(on_second_instance)] {
      serve(*serving, app, callback);
    }};
  }

  ~Primary() {
    stop_.reset();  // the serving thread sees the pipe's end and returns
    if (thread_.joinable()) {
      // The last reference to the application may go on the serving thread itself; what it
      // still reads is its own.
      if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
      } else {
        thread_.join();
      }
    }
    ::unlink(socket_path_.c_str());
  }

 private:
  struct Serving {
    UniqueFd listener;
    UniqueFd stop;
  };

  static void serve(const Serving& serving, const WeakAppHandle& app, const Callback& callback) {
    for (;;) {
      pollfd watched[2] = {{serving.listener.get(), POLLIN, 0}, {serving.stop.get(), POLLIN, 0}};
      if (::poll(watched, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents != 0) return;
      if ((watched[0].revents & POLLIN) == 0) continue;
      UniqueFd connection{::accept4(serving.listener.get(), nullptr, nullptr, SOCK_CLOEXEC)};
      if (!connection) continue;
      auto hand_over = receive(connection.get());
      if (!hand_over) continue;
      auto strong = app.lock();
      if (!strong) return;
      strong->run_on_main_thread([callback, app = *strong, hand_over = std::move(*hand_over)] {
        if (callback) callback(app, hand_over.arguments, hand_over.working_folder);
      });
    }
  }

  // Only the same user may hand over; anything else is dropped without an answer.
  static std::optional<HandOver> receive(int connection) {
    if (!peer_is_this_user(connection)) return std::nullopt;
    set_timeouts(connection);
    auto bytes = receive_all(connection);
    if (!bytes) return std::nullopt;
    auto hand_over = decode(*bytes);
    if (!hand_over) return std::nullopt;
    if (!send_all(connection, std::string_view{&acknowledgement, 1})) return std::nullopt;
    return hand_over;
  }

  UniqueFd lock_;
  std::filesystem::path socket_path_;
  UniqueFd stop_;
  std::thread thread_;
};

SingleInstancePlugin::SingleInstancePlugin(Callback on_second_instance)
    : SingleInstancePlugin{std::move(on_second_instance), end_process_now} {}

SingleInstancePlugin::SingleInstancePlugin(Callback on_second_instance, EndProcess end_process)
    : on_second_instance_{std::move(on_second_instance)}, end_process_{std::move(end_process)} {}

SingleInstancePlugin::~SingleInstancePlugin() = default;

std::expected<void, std::string> SingleInstancePlugin::setup(const AppHandle& app) {
  const auto& identifier = app.context().identifier;
  auto folder = instance_folder(identifier);
  if (!folder) return std::unexpected{folder.error()};
  auto lock_path = *folder / (identifier + ".lock");
  auto socket_path = *folder / (identifier + ".sock");

  UniqueFd lock{::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
  if (!lock) return std::unexpected{os_error("cannot open " + lock_path.string())};
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return std::unexpected{os_error("cannot lock " + lock_path.string())};
    auto handed = hand_over_to_running_instance(socket_path, {own_command_line(), own_working_folder()});
    if (!handed) return std::unexpected{handed.error()};
    end_process_(0);
    return std::unexpected{std::string{"handed over to the running instance"}};
  }

  // The lock is ours: a socket left at the name belongs to an instance that was killed.
  auto address = socket_address(socket_path);
  if (!address) return std::unexpected{address.error()};
  if (::unlink(socket_path.c_str()) != 0 && errno != ENOENT) {
    return std::unexpected{os_error("cannot remove " + socket_path.string())};
  }
  UniqueFd listener{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (!listener) return std::unexpected{os_error("cannot create a socket")};
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    return std::unexpected{os_error("cannot bind " + socket_path.string())};
  }
  ::chmod(socket_path.c_str(), 0600);
  if (::listen(listener.get(), 8) != 0) return std::unexpected{os_error("cannot listen on " + socket_path.string())};
  primary_ = std::make_unique<Primary>(std::move(lock), std::move(listener), std::move(socket_path), app.downgrade(),
                                       on_second_instance_);
  return {};
}

}  // namespace morvendel::framework::plugins
