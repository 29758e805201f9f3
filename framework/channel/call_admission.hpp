#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/channel/ipc.hpp"

namespace morvendel::framework {

// What one page may hold of the program at a time. The page's largest call is `signin_keys_set`
// with its document of at most 1,200 bytes, some 2.5 KB as sent; a link to open may be longer, but
// web servers refuse addresses past 8 to 16 KB. So one call may take 64 KiB, and at most 256
// calls wait for their answers at once: 16 MiB of arguments at the very most, where the page
// never has more than a handful of calls out.
struct CallLimits {
  std::size_t max_call_bytes = 64 * 1024;
  std::size_t max_calls_in_flight = 256;
};

std::string call_too_large_text(std::size_t limit);
std::string too_many_calls_text(std::size_t limit);

// Admits a page's calls within the limits. A call beyond them is refused at once, before any of
// it is read, so a flood costs the main thread next to nothing per call and holds no memory.
class CallAdmission {
 public:
  using Reply = std::function<void(CommandResult)>;

  explicit CallAdmission(CallLimits limits = {});

  // For a call of `call_bytes` (its message as the page sent it, or as much of it as shows that
  // it is too large): the reply to answer it with, which counts the call as waiting until it is
  // answered or dropped unanswered; or nothing, once the call has been refused through `reply`.
  std::optional<Reply> admit(std::size_t call_bytes, Reply reply);

  const CallLimits& limits() const { return limits_; }

  std::size_t calls_in_flight() const { return in_flight_->load(); }

 private:
  CallLimits limits_;
  // Shared with the replies, which may outlive the window.
  std::shared_ptr<std::atomic<std::size_t>> in_flight_;
};

}  // namespace morvendel::framework
