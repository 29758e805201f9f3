/*
 * Counts a page's calls that await answers, in a counter shared by the admission and every reply
 * it hands out. Each admitted call holds an InFlight ticket inside its reply. Answering settles
 * the ticket, and destroying the reply unanswered settles it too, so the count drops once per
 * call.
 */
#include "framework/channel/call_admission.hpp"

namespace morvendel::framework {
namespace {

// One admitted call until it is answered, or until its reply is dropped without an answer.
class InFlight {
 public:
  explicit InFlight(std::shared_ptr<std::atomic<std::size_t>> count) : count_{std::move(count)} { ++*count_; }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  ~InFlight() { settle(); }

  void settle() {
    // The exchange makes settling happen once: answering and the later destruction of the ticket
    // both call settle, yet the count falls only once.
    if (!settled_.exchange(true)) --*count_;
  }

 private:
  std::shared_ptr<std::atomic<std::size_t>> count_;
  std::atomic<bool> settled_ = false;
};

}  // namespace

std::string call_too_large_text(std::size_t limit) {
  return "The call was refused: it is larger than the " + std::to_string(limit) + " bytes that a call may take.";
}

std::string too_many_calls_text(std::size_t limit) {
  return "The call was refused: " + std::to_string(limit) +
         " calls are already waiting for their answers, and no more may wait at once.";
}

CallAdmission::CallAdmission(CallLimits limits)
    : limits_{limits}, in_flight_{std::make_shared<std::atomic<std::size_t>>(0)} {}

std::optional<CallAdmission::Reply> CallAdmission::admit(std::size_t call_bytes, Reply reply) {
  if (call_bytes > limits_.max_call_bytes) {
    reply(std::unexpected{call_too_large_text(limits_.max_call_bytes)});
    return std::nullopt;
  }
  // The size check comes first, so an oversized call is refused as too large even when the waiting
  // calls are also at their limit.
  if (in_flight_->load() >= limits_.max_calls_in_flight) {
    reply(std::unexpected{too_many_calls_text(limits_.max_calls_in_flight)});
    return std::nullopt;
  }
  // The ticket is held by shared_ptr because std::function needs a copyable callable, and InFlight
  // cannot be copied.
  auto ticket = std::make_shared<InFlight>(in_flight_);
  return [ticket = std::move(ticket), reply = std::move(reply)](CommandResult result) {
    ticket->settle();
    reply(std::move(result));
  };
}

}  // namespace morvendel::framework
