#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/app/app.hpp"
#include "framework/headless/headless_backend.hpp"
#include "shell/commands/dispatcher.hpp"

namespace morvendel::shell::testing {

struct EmittedEvent {
  std::string name;
  nlohmann::json payload;
  friend bool operator==(const EmittedEvent&, const EmittedEvent&) = default;
};

inline constexpr std::string_view test_identifier = "example.morvendel.test";

// The application on the headless backend with the shell's records and its command handler.
// The test's thread plays the main thread: it invokes commands and pumps the loop.
class ShellTestApp {
 public:
  struct Options {
    bool register_game = true;
    std::chrono::milliseconds game_write_stall_limit = shell::game_write_stall_limit;
    framework::CallLimits call_limits{};
  };

  ShellTestApp(CredentialStore& credentials, HostResolver resolver, Options options);
  ShellTestApp(CredentialStore& credentials, HostResolver resolver) : ShellTestApp(credentials, std::move(resolver), Options{}) {}
  ShellTestApp(const ShellTestApp&) = delete;
  ShellTestApp& operator=(const ShellTestApp&) = delete;

  const framework::AppHandle& handle() const { return handle_; }
  framework::headless::HeadlessBackend& loop() const { return *loop_; }

  // Calls a command from the page of the window `main`, as the page's bridge does, and waits
  // (pumping the loop) for its answer.
  framework::CommandResult invoke(const std::string& command, nlohmann::json args);

  // A call whose answer may come later, from another thread.
  class PendingCall {
   public:
    std::optional<framework::CommandResult> answer() const;
    // Pumps the loop until the answer has come or `timeout` has passed.
    std::optional<framework::CommandResult> wait(std::chrono::milliseconds timeout = std::chrono::seconds{5}) const;

   private:
    friend class ShellTestApp;
    struct State {
      mutable std::mutex mutex;
      std::optional<framework::CommandResult> answer;
    };
    ShellTestApp* app_ = nullptr;
    std::shared_ptr<State> state_ = std::make_shared<State>();
  };
  // Calls a command without waiting for its answer.
  PendingCall start(const std::string& command, nlohmann::json args);

  // Every event delivered to the page so far (runs the loop's queued work first).
  std::vector<EmittedEvent> events();
  // Pumps the loop until `done` holds for the events delivered so far, or `timeout` passes.
  bool wait_for_events(const std::function<bool(const std::vector<EmittedEvent>&)>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds{5});

 private:
  framework::headless::HeadlessBackend* loop_ = nullptr;
  std::optional<framework::App> app_;
  framework::AppHandle handle_{nullptr};
  // Declared after the application, so that its queues end (running what is queued) before it goes.
  CommandDispatcher commands_;
};

}  // namespace morvendel::shell::testing
