#include "framework/app/app.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/channel/command_gate.hpp"
#include "framework/system/fatal.hpp"
#include "framework/system/own_process.hpp"
#include "framework/system/paths.hpp"

namespace morvendel::framework {
namespace {

void dispatch_exit_request(const std::shared_ptr<AppCore>& core, std::optional<int> code) {
  AppHandle handle{core};
  auto request = RunEvent::exit_requested(code);
  if (core->run_handler) core->run_handler(handle, request);
  if (request.exit_prevented()) return;
  if (core->exit_started.exchange(true)) return;
  auto exit = RunEvent::exit(code.value_or(0));
  if (core->run_handler) core->run_handler(handle, exit);
  core->backend->stop(code.value_or(0));
}

void deliver_window_event(const std::shared_ptr<AppCore>& core, Window& window, WindowEvent& event) {
  AppHandle handle{core};
  for (auto& listener : core->window_listeners) listener(handle, window, event);
  if (event.kind() != WindowEvent::Kind::destroyed) return;
  core->windows.erase(window.label());
  if (core->windows.empty()) handle.request_exit();
}

void start(const std::shared_ptr<AppCore>& core) {
  AppHandle handle{core};
  for (const auto& config : core->context.windows) {
    std::weak_ptr<AppCore> weak = core;
    WindowCallbacks callbacks{
        .on_event =
            [weak](Window& window, WindowEvent& event) {
              if (auto strong = weak.lock()) deliver_window_event(strong, window, event);
            },
        .on_invoke =
            [weak](Window& window, Invocation invocation, Responder responder) {
              if (auto strong = weak.lock()) AppHandle{strong}.handle_invocation(window, std::move(invocation), std::move(responder));
            },
    };
    auto window = core->backend->create_window(core->context, config, std::move(callbacks));
    if (!window) fatal(run_error_text(core->context.display_name, window.error()));
    core->windows.emplace(config.label, std::move(*window));
  }
  if (core->setup) {
    if (auto done = core->setup(handle); !done) fatal(run_error_text(core->context.display_name, done.error()));
  }
  auto ready = RunEvent::ready();
  if (core->run_handler) core->run_handler(handle, ready);
}

// Replaces this process with a fresh start of the same program and arguments.
[[noreturn]] void restart_process() {
  auto arguments = own_command_line();
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  execv("/proc/self/exe", argv.data());
  fatal("unable to restart the program");
}

}  // namespace

const AppContext& AppHandle::context() const { return core_->context; }
Backend& AppHandle::backend() const { return *core_->backend; }
EventListeners& AppHandle::event_listeners() const { return core_->event_listeners; }
StateStore& AppHandle::store() const { return core_->store; }

std::shared_ptr<Window> AppHandle::get_webview_window(std::string_view label) const {
  auto found = core_->windows.find(label);
  return found == core_->windows.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Window>> AppHandle::windows() const {
  std::vector<std::shared_ptr<Window>> all;
  for (auto& [_, window] : core_->windows) all.push_back(window);
  return all;
}

std::expected<void, std::string> AppHandle::emit(std::string_view event, const nlohmann::json& payload) const {
  auto script = "window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.emit(" + nlohmann::json(event).dump() + "," +
                payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
  std::weak_ptr<AppCore> weak = core_;
  bool queued = core_->backend->post_event([weak, event = std::string{event}, script = std::move(script)] {
    auto core = weak.lock();
    if (!core) return;
    // Only pages that subscribed hear the event.
    for (const auto& label : core->event_listeners.windows_listening(event)) {
      if (auto found = core->windows.find(label); found != core->windows.end()) (void)found->second->eval(script);
    }
  });
  if (!queued) return std::unexpected{std::string{"the event loop is gone"}};
  return {};
}

// Work queued on the loop holds the application only weakly: the loop belongs to the application,
// so a strong reference from a task the loop never ran would keep both alive forever.
void AppHandle::exit(int code) const {
  std::weak_ptr<AppCore> weak = core_;
  bool queued = core_->backend->post([weak, code] {
    if (auto core = weak.lock()) dispatch_exit_request(core, code);
  });
  if (!queued) end_process_now(code);
}

void AppHandle::request_exit() const {
  std::weak_ptr<AppCore> weak = core_;
  core_->backend->post([weak] {
    if (auto core = weak.lock()) dispatch_exit_request(core, std::nullopt);
  });
}

void AppHandle::restart() const { exit(restart_exit_code); }

bool AppHandle::run_on_main_thread(std::function<void()> task) const { return core_->backend->post(std::move(task)); }

std::filesystem::path AppHandle::app_config_dir() const { return roaming_app_dir(core_->context.identifier); }
std::filesystem::path AppHandle::app_local_data_dir() const { return local_app_dir(core_->context.identifier); }

void AppHandle::handle_invocation(Window& window, Invocation invocation, Responder responder) const {
  route_invocation(*this, core_->context.capability, core_->plugins, core_->command_handler, window,
                   std::move(invocation), responder);
}

void App::run(RunEventHandler on_run_event) {
  int code = run_to_exit_code(std::move(on_run_event));
  if (code == restart_exit_code) {
    core_.reset();  // releases what the plugins hold (the single-instance lock) before the new start
    restart_process();
  }
  end_process_now(code);
}

int App::run_to_exit_code(RunEventHandler on_run_event) {
  core_->run_handler = std::move(on_run_event);
  std::weak_ptr<AppCore> weak = core_;
  core_->backend->on_stop_signal([weak] {
    if (auto core = weak.lock()) AppHandle{core}.request_exit();
  });
  return core_->backend->run_loop([weak] {
    if (auto core = weak.lock()) start(core);
  });
}

Builder::Builder() : core_{std::make_shared<AppCore>()} {}
Builder::Builder(Builder&&) noexcept = default;
Builder& Builder::operator=(Builder&&) noexcept = default;
Builder::~Builder() = default;

StateStore& Builder::store() { return core_->store; }

Builder& Builder::plugin(std::unique_ptr<Plugin> plugin) {
  core_->plugins.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::plugins(std::vector<std::unique_ptr<Plugin>> plugins) {
  for (auto& plugin : plugins) core_->plugins.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  core_->setup = std::move(hook);
  return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  core_->command_handler = std::move(handler);
  return *this;
}

Builder& Builder::on_window_event(WindowEventHandler handler) {
  core_->window_listeners.push_back(std::move(handler));
  return *this;
}

std::expected<App, std::string> Builder::build(AppContext context, std::unique_ptr<Backend> backend) && {
  core_->context = std::move(context);
  core_->backend = std::move(backend);
  AppHandle handle{core_};
  for (auto& plugin : core_->plugins) {
    if (auto done = plugin->setup(handle); !done) {
      return std::unexpected{"plugin " + std::string{plugin->name()} + ": " + done.error()};
    }
  }
  return App{std::move(core_)};
}

}  // namespace morvendel::framework
