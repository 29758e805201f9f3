#include "shell/commands/command_queue.hpp"

#include <pthread.h>

#include "framework/system/fatal.hpp"

namespace morvendel::shell {

CommandQueue::CommandQueue(std::string thread_name) : thread_name_{std::move(thread_name)} {}

CommandQueue::~CommandQueue() {
  {
    std::lock_guard lock{mutex_};
    stopping_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void CommandQueue::post(std::function<void()> task) {
  std::lock_guard lock{mutex_};
  tasks_.push_back(std::move(task));
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread{[this] { drain(); }};
    } catch (const std::system_error&) {
      framework::fatal("failed to spawn thread");
    }
    pthread_setname_np(thread_.native_handle(), thread_name_.substr(0, 15).c_str());
  }
  work_.notify_one();
}

void CommandQueue::drain() {
  std::unique_lock lock{mutex_};
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace morvendel::shell
