/*
 * Runs the shell's command dispatcher inside a headless application so that tests can act as the
 * page of the window `main`. The constructor builds the application with the core plugins and the
 * shell's records, runs it until it idles, and subscribes the page to four event names. `start`
 * sends a command through the headless window and stores the answer in a mutex-guarded state
 * shared with the returned `PendingCall`; `wait` and `invoke` pump the loop until that answer
 * appears. `events` reads emitted events back out of the scripts the window has evaluated, and
 * `wait_for_events` polls it.
 */
#include "shell_test_app.hpp"

#include <thread>

#include "context/app_context.hpp"
#include "framework/plugins/core_plugin.hpp"
#include "shell/state.hpp"

namespace morvendel::shell::testing {
namespace {

// `events` keeps only scripts that begin with this exact text and end in ")", so emits written any
// other way are not seen.
constexpr std::string_view emit_prefix = "window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.emit(";

// Only `main` is granted the capability, and only the listen command is allowed, which the
// constructor needs for its subscriptions.
framework::AppContext test_context() {
  framework::AppContext context;
  context.identifier = std::string{test_identifier};
  context.origin = context::app_origin();
  framework::WindowConfig main_window;
  main_window.label = "main";
  context.windows = {main_window};
  context.capability.windows = {"main"};
  context.capability.allowed_commands = {"plugin:event|listen"};
  return context;
}

}  // namespace

ShellTestApp::ShellTestApp(CredentialStore& credentials, HostResolver resolver, Options options)
    : commands_{credentials, std::move(resolver), options.game_write_stall_limit} {
  framework::Builder builder;
  builder.plugins(framework::plugins::core_plugins());
  // With `register_game` false no Game record is managed, so a test can reach commands that need
  // one and find it missing.
  if (options.register_game) builder.manage(std::make_unique<Game>());
  builder.manage(std::make_unique<Leaving>()).manage(std::make_unique<Background>());
  builder.invoke_handler(
      [this](const framework::AppHandle& app, const framework::Invocation& invocation, const framework::Responder& responder) {
        return commands_.dispatch_command(app, invocation, responder);
      });
  auto backend = std::make_unique<framework::headless::HeadlessBackend>();
  backend->set_call_limits(options.call_limits);
  // The raw pointer is taken before the unique_ptr is moved into `build`, since afterwards the
  // local no longer holds the backend.
  loop_ = backend.get();
  auto built = std::move(builder).build(test_context(), std::move(backend));
  if (!built) throw std::runtime_error{built.error()};
  app_.emplace(std::move(*built));
  handle_ = app_->handle();
  // An empty run returning `still_running` means the loop is idle but alive; any other code means
  // the application has already exited.
  if (app_->run_to_exit_code({}) != framework::headless::HeadlessBackend::still_running) {
    throw std::runtime_error{"the test application ended at once"};
  }
  // The page hears only the events it listens to, as the web client's bridge does.
  for (const char* event : {"game-data", "game-close", "game-error", "morvendel-leaving"}) {
    auto listening = invoke("plugin:event|listen", {{"event", event}});
    if (!listening) throw std::runtime_error{"the page cannot listen to " + std::string{event} + ": " + listening.error()};
  }
}

framework::CommandResult ShellTestApp::invoke(const std::string& command, nlohmann::json args) {
  // Waits for the default five seconds; a call with no answer in that time throws rather than
  // returning an empty result.
  auto answer = start(command, std::move(args)).wait();
  if (!answer) throw std::runtime_error{"the command " + command + " was not answered"};
  return std::move(*answer);
}

ShellTestApp::PendingCall ShellTestApp::start(const std::string& command, nlohmann::json args) {
  PendingCall call;
  call.app_ = this;
  // The callback holds its own copy of the shared state, so it can store the answer even if the
  // `PendingCall` was dropped; the mutex guards against an answer arriving from another thread.
  loop_->window("main")->invoke(command, std::move(args), [state = call.state_](framework::CommandResult result) {
    std::lock_guard lock{state->mutex};
    state->answer = std::move(result);
  });
  return call;
}

std::optional<framework::CommandResult> ShellTestApp::PendingCall::answer() const {
  std::lock_guard lock{state_->mutex};
  return state_->answer;
}

std::optional<framework::CommandResult> ShellTestApp::PendingCall::wait(std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The loop is pumped before the deadline is checked, so even a zero timeout gets one pump and
    // one look at the answer.
    app_->loop().pump();
    if (auto got = answer()) return got;
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
  }
}

std::vector<EmittedEvent> ShellTestApp::events() {
  // Pumping first makes events queued by earlier calls reach the window before its scripts are
  // read.
  loop_->pump();
  std::vector<EmittedEvent> events;
  // Every evaluated script is re-read on each call, so the list holds all events so far, not only
  // the new ones.
  for (const auto& script : loop_->window("main")->evaluated_scripts()) {
    if (!script.starts_with(emit_prefix) || !script.ends_with(")")) continue;
    // For a script of the prefix followed by `"game-data",{"x":1})` this keeps
    // `"game-data",{"x":1}`; the brackets then make it the array of name and payload.
    auto arguments = script.substr(emit_prefix.size(), script.size() - emit_prefix.size() - 1);
    auto parsed = nlohmann::json::parse("[" + arguments + "]");
    events.push_back(EmittedEvent{parsed.at(0).get<std::string>(), parsed.at(1)});
  }
  return events;
}

bool ShellTestApp::wait_for_events(const std::function<bool(const std::vector<EmittedEvent>&)>& done,
                                   std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // `done` sees the whole list so far each time, not just what arrived since the last poll.
    if (done(events())) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{2});
  }
}

}  // namespace morvendel::shell::testing
