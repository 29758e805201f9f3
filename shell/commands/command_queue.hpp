#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace morvendel::shell {

// Runs tasks one at a time, in the order they were posted, on a thread of its own: for commands
// that wait on the outside world (the credential store, a game server), so that the main thread
// never does. Destroying the queue runs what is still queued, then ends the thread.
class CommandQueue {
 public:
  explicit CommandQueue(std::string thread_name);
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;
  ~CommandQueue();

  void post(std::function<void()> task);

 private:
  void drain();

  std::string thread_name_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;  // started with the first task
};

}  // namespace morvendel::shell
