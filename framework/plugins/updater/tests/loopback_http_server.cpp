#include "loopback_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace morvendel::framework::updater::testing {
namespace {

bool send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string status_line(int status) {
  return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") + "\r\n";
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error{"the loopback server could not listen"};
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread{[this] { serve(); }};
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stopping_ = true;
  release();
  thread_.join();
  ::close(listener_);
}

void LoopbackHttpServer::route(const std::string& path, Response response) {
  std::lock_guard lock{mutex_};
  routes_[path] = std::move(response);
}

std::string LoopbackHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string{path};
}

std::vector<std::string> LoopbackHttpServer::requested_paths() const {
  std::lock_guard lock{mutex_};
  return requested_;
}

void LoopbackHttpServer::release() {
  std::lock_guard lock{mutex_};
  released_ = true;
  released_signal_.notify_all();
}

void LoopbackHttpServer::serve() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, 50) <= 0) continue;
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    ::close(connection);
  }
}

void LoopbackHttpServer::answer(int connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd ready{connection, POLLIN, 0};
    if (::poll(&ready, 1, 2000) <= 0) return;
    ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
    if (received <= 0) return;
    request.append(buffer, static_cast<std::size_t>(received));
  }
  auto first_space = request.find(' ');
  auto second_space = request.find(' ', first_space + 1);
  std::string path = request.substr(first_space + 1, second_space - first_space - 1);

  Response response{.status = 404, .body = "not here"};
  {
    std::unique_lock lock{mutex_};
    requested_.push_back(path);
    if (auto found = routes_.find(path); found != routes_.end()) response = found->second;
    if (response.hold) released_signal_.wait_for(lock, std::chrono::seconds{5}, [this] { return released_; });
  }
  std::string head = status_line(response.status) + "Connection: close\r\nContent-Type: application/octet-stream\r\n";
  if (response.send_length) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  head += "\r\n";
  if (!send_all(connection, head)) return;
  std::size_t chunk = response.chunk_size == 0 ? response.body.size() : response.chunk_size;
  for (std::size_t offset = 0; offset < response.body.size(); offset += chunk) {
    if (response.chunk_delay.count() > 0) std::this_thread::sleep_for(response.chunk_delay);
    if (stopping_) return;
    if (!send_all(connection, std::string_view{response.body}.substr(offset, chunk))) return;
  }
  ::shutdown(connection, SHUT_WR);
}

}  // namespace morvendel::framework::updater::testing
