#include "framework/plugins/single_instance_plugin.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/app.hpp"
#include "framework/own_process.hpp"
#include "framework/plugins/single_instance_folder.hpp"
#include "framework/unique_fd.hpp"

namespace morvendel::framework::plugins {
namespace {

constexpr std::size_t max_message_bytes = 64 * 1024;
// One deadline for a whole hand-over, however its bytes trickle in: a peer that sends a byte now
// and then holds nobody up, and is cut off when its time is up.
constexpr auto hand_over_time_limit = std::chrono::seconds{2};
// How long a second start waits for the running instance's answer, all in all.
constexpr auto answer_patience = std::chrono::seconds{5};
// Hand-overs served at once; more are turned away until one ends.
constexpr std::size_t max_pending_hand_overs = 16;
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

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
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
  timeval send_limit{.tv_sec = std::chrono::seconds{answer_patience}.count(), .tv_usec = 0};
  setsockopt(connection.get(), SOL_SOCKET, SO_SNDTIMEO, &send_limit, sizeof send_limit);
  if (!send_all(connection.get(), encode(hand_over))) return std::unexpected{os_error("cannot hand over")};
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
    if (got == 1 && answer == acknowledgement) return {};
    break;
  }
  return std::unexpected{std::string{"the running instance did not answer"}};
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

  // One hand-over being read: what has come so far, and when its time is up.
  struct Pending {
    UniqueFd connection;
    std::string bytes;
    std::chrono::steady_clock::time_point deadline;
  };

  // Serves every hand-over at once on this one thread: none waits for another.
  static void serve(const Serving& serving, const WeakAppHandle& app, const Callback& callback) {
    std::vector<Pending> pending;
    std::vector<pollfd> watched;
    for (;;) {
      watched.assign({{serving.listener.get(), POLLIN, 0}, {serving.stop.get(), POLLIN, 0}});
      auto now = std::chrono::steady_clock::now();
      int wait_ms = -1;
      for (const auto& hand_over : pending) {
        watched.push_back({hand_over.connection.get(), POLLIN, 0});
        auto left = std::clamp<long long>(
            std::chrono::ceil<std::chrono::milliseconds>(hand_over.deadline - now).count(), 0, INT_MAX);
        if (wait_ms < 0 || left < wait_ms) wait_ms = static_cast<int>(left);
      }
      if (::poll(watched.data(), watched.size(), wait_ms) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents != 0) return;
      now = std::chrono::steady_clock::now();
      for (std::size_t i = pending.size(); i-- > 0;) {
        bool done = watched[2 + i].revents != 0 ? read_some(pending[i], app, callback) : false;
        if (done || now >= pending[i].deadline) pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      }
      if ((watched[0].revents & POLLIN) == 0) continue;
      UniqueFd connection{::accept4(serving.listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)};
      // Only the same user may hand over; anything else is dropped without an answer.
      if (!connection || !peer_is_this_user(connection.get()) || pending.size() >= max_pending_hand_overs) continue;
      pending.push_back({std::move(connection), {}, now + hand_over_time_limit});
    }
  }

  // Reads what has arrived; true when the hand-over has ended (served, or dropped).
  static bool read_some(Pending& hand_over, const WeakAppHandle& app, const Callback& callback) {
    char buffer[4096];
    for (;;) {
      ssize_t got = ::recv(hand_over.connection.get(), buffer, sizeof buffer, MSG_DONTWAIT);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
      if (got == 0) break;
      hand_over.bytes.append(buffer, static_cast<std::size_t>(got));
      if (hand_over.bytes.size() > max_message_bytes) return true;
    }
    auto decoded = decode(hand_over.bytes);
    if (!decoded) return true;
    // One byte on a connection nobody has written to yet: it does not block.
    if (!send_all(hand_over.connection.get(), std::string_view{&acknowledgement, 1})) return true;
    if (auto strong = app.lock()) {
      strong->run_on_main_thread([callback, app, decoded = std::move(*decoded)] {
        auto running = app.lock();
        if (running && callback) callback(*running, decoded.arguments, decoded.working_folder);
      });
    }
    return true;
  }

  UniqueFd lock_;
  std::filesystem::path socket_path_;
  UniqueFd stop_;
  std::thread thread_;
};

SingleInstancePlugin::SingleInstancePlugin(Callback on_second_instance)
    : SingleInstancePlugin{std::move(on_second_instance), end_process_now} {}

SingleInstancePlugin::SingleInstancePlugin(Callback on_second_instance, EndProcess end_process,
                                           std::optional<InstancePlaces> places)
    : on_second_instance_{std::move(on_second_instance)},
      end_process_{std::move(end_process)},
      places_{std::move(places)} {}

SingleInstancePlugin::~SingleInstancePlugin() = default;

std::expected<void, std::string> SingleInstancePlugin::setup(const AppHandle& app) {
  const auto& identifier = app.context().identifier;
  auto folder = instance_folder(identifier, places_ ? *places_ : default_instance_places(identifier));
  auto guarded = folder ? guard_in(app, *folder) : std::unexpected{folder.error()};
  // The process has ended by now, unless a test keeps it: then nothing more is built.
  if (guarded == Guard::handed_over) return std::unexpected{std::string{"this start was for the running instance"}};
  if (guarded) return {};
  // Nothing here says that another copy runs: this one runs without the guard rather than not at all.
  std::fprintf(stderr, "Morvendel cannot make sure that only one copy of it runs (%s); starting all the same.\n",
               guarded.error().c_str());
  std::fflush(stderr);
  return {};
}

std::expected<SingleInstancePlugin::Guard, std::string> SingleInstancePlugin::guard_in(
    const AppHandle& app, const std::filesystem::path& folder) {
  const auto& identifier = app.context().identifier;
  auto lock_path = folder / (identifier + ".lock");
  auto socket_path = folder / (identifier + ".sock");

  UniqueFd lock{::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
  if (!lock) return std::unexpected{os_error("cannot open " + lock_path.string())};
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return std::unexpected{os_error("cannot lock " + lock_path.string())};
    auto handed = hand_over_to_running_instance(socket_path, {own_command_line(), own_working_folder()});
    if (!handed) {
      // Another start holds the lock, so this one cannot run either: say so and end, plainly.
      std::fprintf(stderr, "Morvendel is already running, but it did not take over this start: %s\n",
                   handed.error().c_str());
      end_process_(1);
      return Guard::handed_over;
    }
    end_process_(0);
    return Guard::handed_over;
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
  return Guard::primary;
}

}  // namespace morvendel::framework::plugins
