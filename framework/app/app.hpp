#pragma once
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/app/context.hpp"
#include "framework/app/event_listeners.hpp"
#include "framework/app/events.hpp"
#include "framework/app/plugin.hpp"
#include "framework/app/state_store.hpp"
#include "framework/channel/ipc.hpp"
#include "framework/platform/backend.hpp"
#include "framework/platform/window.hpp"

namespace morvendel::framework {

struct AppCore;
class AppHandle;

// A reference that does not keep the application alive: for what the application itself owns
// (plugins' threads, the tray's handlers), which would otherwise keep it alive forever.
class WeakAppHandle {
 public:
  WeakAppHandle() = default;
  std::optional<AppHandle> lock() const;

 private:
  friend class AppHandle;
  explicit WeakAppHandle(std::weak_ptr<AppCore> core) : core_{std::move(core)} {}
  std::weak_ptr<AppCore> core_;
};

// A cheap, copyable reference to the running application; threads keep their own copy.
class AppHandle {
 public:
  explicit AppHandle(std::shared_ptr<AppCore> core) : core_{std::move(core)} {}

  WeakAppHandle downgrade() const { return WeakAppHandle{core_}; }

  template <typename T>
  T& state() const;
  // Whether a record of type T was placed in the store (commands reject a call without it).
  template <typename T>
  bool has_state() const;

  const AppContext& context() const;
  Backend& backend() const;
  // Which pages listen to which events. Main thread only.
  EventListeners& event_listeners() const;

  // Main thread only.
  std::shared_ptr<Window> get_webview_window(std::string_view label) const;
  std::vector<std::shared_ptr<Window>> windows() const;

  // Sends a named event with a JSON payload to every listener of every window; any thread.
  std::expected<void, std::string> emit(std::string_view event, const nlohmann::json& payload) const;

  // Asks the event loop to end the program with `code`; the run-event handler sees the request.
  // Any thread. If the loop can no longer take the request, the process ends here.
  void exit(int code) const;
  // A request without a code, as the framework raises it itself (a signal, the last window gone).
  void request_exit() const;
  // Ends the program with the restart code and starts it again.
  void restart() const;

  bool run_on_main_thread(std::function<void()> task) const;

  // The per-user roaming and local application-data folders, each joined with the identifier.
  std::filesystem::path app_config_dir() const;
  std::filesystem::path app_local_data_dir() const;

  // The page's call, after the channel has established who made it. Main thread.
  void handle_invocation(Window& window, Invocation invocation, Responder responder) const;

 private:
  StateStore& store() const;
  std::shared_ptr<AppCore> core_;
};

using SetupHook = std::function<std::expected<void, std::string>(const AppHandle&)>;
using WindowEventHandler = std::function<void(const AppHandle&, Window&, WindowEvent&)>;
using RunEventHandler = std::function<void(const AppHandle&, RunEvent&)>;

// The code that `restart` exits with; the program is started again after the loop ends.
inline constexpr int restart_exit_code = 0x7f0e;

class App {
 public:
  App(std::shared_ptr<AppCore> core) : core_{std::move(core)} {}
  AppHandle handle() const { return AppHandle{core_}; }

  // Runs the event loop on this thread until the program ends; never returns.
  [[noreturn]] void run(RunEventHandler on_run_event);
  // Runs the event loop and returns the exit code instead of ending the process (tests).
  int run_to_exit_code(RunEventHandler on_run_event);

 private:
  std::shared_ptr<AppCore> core_;
};

class Builder {
 public:
  Builder();
  Builder(Builder&&) noexcept;
  Builder& operator=(Builder&&) noexcept;
  ~Builder();

  Builder& plugin(std::unique_ptr<Plugin> plugin);
  Builder& plugins(std::vector<std::unique_ptr<Plugin>> plugins);
  template <typename T>
  Builder& manage(std::unique_ptr<T> record);
  Builder& setup(SetupHook hook);
  Builder& invoke_handler(CommandHandler handler);
  Builder& on_window_event(WindowEventHandler handler);

  // Sets the plugins up in registration order; the windows come when the loop starts.
  std::expected<App, std::string> build(AppContext context, std::unique_ptr<Backend> backend) &&;

 private:
  StateStore& store();
  std::shared_ptr<AppCore> core_;
};

}  // namespace morvendel::framework

#include "framework/app/app_core.hpp"

namespace morvendel::framework {

inline std::optional<AppHandle> WeakAppHandle::lock() const {
  if (auto core = core_.lock()) return AppHandle{std::move(core)};
  return std::nullopt;
}

template <typename T>
T& AppHandle::state() const {
  return store().template state<T>();
}

template <typename T>
bool AppHandle::has_state() const {
  return store().template has<T>();
}

template <typename T>
Builder& Builder::manage(std::unique_ptr<T> record) {
  store().manage(std::move(record));
  return *this;
}

}  // namespace morvendel::framework
