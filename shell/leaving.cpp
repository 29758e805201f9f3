#include "shell/leaving.hpp"

#include <thread>

#include "framework/system/fatal.hpp"
#include "shell/state.hpp"

namespace morvendel::shell {
namespace {

void wait_then_finish_leaving(const framework::AppHandle& app) {
  std::this_thread::sleep_for(leaving_wait);
  finish_leaving(app);
}

}  // namespace

void start_leaving(const framework::AppHandle& app) {
  if (leaving_state(app).started.exchange(true)) return;
  if (!app.emit(leaving_event, nullptr)) {
    finish_leaving(app);
    return;
  }
  try {
    std::thread{[app] { wait_then_finish_leaving(app); }}.detach();
  } catch (const std::system_error& error) {
    framework::fatal(std::string{"failed to spawn the leaving waiter thread: "} + error.what());
  }
}

void finish_leaving(const framework::AppHandle& app) {
  if (leaving_state(app).exiting.exchange(true)) return;
  app.exit(0);
}

void on_run_event(const framework::AppHandle& app, framework::RunEvent& event) {
  if (event.kind() != framework::RunEvent::Kind::exit_requested || event.exit_code()) return;
  if (leaving_state(app).exiting.load()) return;
  event.prevent_exit();
  start_leaving(app);
}

}  // namespace morvendel::shell
