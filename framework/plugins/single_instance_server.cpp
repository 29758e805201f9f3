#include "framework/plugins/single_instance_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <memory>

#include "framework/plugins/single_instance_message.hpp"
#include "framework/plugins/single_instance_socket.hpp"

namespace morvendel::framework::plugins {
namespace {

// One deadline for a whole hand-over, however its bytes trickle in: a peer that sends a byte now
// and then holds nobody up, and is cut off when its time is up.
constexpr auto hand_over_time_limit = std::chrono::seconds{2};
// Hand-overs served at once; more are turned away until one ends.
constexpr std::size_t max_pending_hand_overs = 16;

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

// Reads what has arrived; true when the hand-over has ended (served, or dropped).
bool read_some(Pending& hand_over, const WeakAppHandle& app, const SecondStartCallback& callback) {
  char buffer[4096];
  for (;;) {
    ssize_t got = ::recv(hand_over.connection.get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    if (got == 0) break;
    hand_over.bytes.append(buffer, static_cast<std::size_t>(got));
    if (hand_over.bytes.size() > max_hand_over_bytes) return true;
  }
  auto decoded = decode_hand_over(hand_over.bytes);
  if (!decoded) return true;
  // One byte on a connection nobody has written to yet: it does not block.
  if (!send_all(hand_over.connection.get(), std::string_view{&hand_over_acknowledgement, 1})) return true;
  if (auto strong = app.lock()) {
    strong->run_on_main_thread([callback, app, decoded = std::move(*decoded)] {
      auto running = app.lock();
      if (running && callback) callback(*running, decoded.arguments, decoded.working_folder);
    });
  }
  return true;
}

// Serves every hand-over at once on this one thread: none waits for another.
void serve(const Serving& serving, const WeakAppHandle& app, const SecondStartCallback& callback) {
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

}  // namespace

HandOverServer::HandOverServer(UniqueFd lock, UniqueFd listener, std::filesystem::path socket_path,
                               WeakAppHandle app, SecondStartCallback on_second_start)
    : lock_{std::move(lock)}, socket_path_{std::move(socket_path)} {
  auto serving = std::make_shared<Serving>();
  serving->listener = std::move(listener);
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) == 0) {
    serving->stop = UniqueFd{pipe_ends[0]};
    stop_ = UniqueFd{pipe_ends[1]};
  }
  thread_ = std::thread{[serving, app = std::move(app), callback = std::move(on_second_start)] {
    serve(*serving, app, callback);
  }};
}

HandOverServer::~HandOverServer() {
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

}  // namespace morvendel::framework::plugins
