#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace morvendel::framework::updater::testing {

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, one connection at a time, for
// tests only. Unknown paths answer 404. Stops and joins in its destructor.
class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    bool send_length = true;       // without it, the body ends when the connection closes
    std::size_t chunk_size = 0;    // write the body in pieces of this size (0: at once)
    std::chrono::milliseconds chunk_delay{0};  // and wait this long before each piece
    bool hold = false;             // answer only after `release()` (or after 5 seconds)
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void route(const std::string& path, Response response);
  std::string url(std::string_view path) const;
  std::vector<std::string> requested_paths() const;
  void release();

 private:
  void serve();
  void answer(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  mutable std::mutex mutex_;
  std::condition_variable released_signal_;
  bool released_ = false;
  std::map<std::string, Response> routes_;
  std::vector<std::string> requested_;
  std::thread thread_;
};

}  // namespace morvendel::framework::updater::testing
