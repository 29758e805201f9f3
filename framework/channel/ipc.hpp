#pragma once
#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvendel::framework {

class AppHandle;

// A command's answer: a JSON value, or the error text the page's promise rejects with.
using CommandResult = std::expected<nlohmann::json, std::string>;

// One call from the page. `window_label` and `url` say who called; the framework fills them
// from the calling web view, never from anything the page sent.
struct Invocation {
  std::string command{};
  nlohmann::json args = nlohmann::json::object();
  std::string window_label{};
  std::string url{};
};

// Answers one invocation exactly once, from any thread; later answers are dropped.
class Responder {
 public:
  using Sink = std::function<void(CommandResult)>;
  Responder() = default;
  explicit Responder(Sink sink) : state_{std::make_shared<State>(std::move(sink))} {}

  void respond(CommandResult result) const;

 private:
  struct State {
    explicit State(Sink s) : sink{std::move(s)} {}
    Sink sink;
    std::atomic<bool> answered = false;
  };
  std::shared_ptr<State> state_;
};

// The application's own commands, called on the main thread. False means the name is none of the
// application's commands, and the framework rejects the call; otherwise the handler answers
// through the responder, at once or later from any thread (a command that waits on the outside
// world does so off the main thread).
using CommandHandler = std::function<bool(const AppHandle&, const Invocation&, const Responder&)>;

}  // namespace morvendel::framework
