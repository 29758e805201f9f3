#pragma once
#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "framework/app/context.hpp"
#include "framework/app/events.hpp"
#include "framework/channel/ipc.hpp"
#include "framework/platform/tray.hpp"
#include "framework/platform/window.hpp"

namespace morvendel::framework {

// What a window reports back to the application core.
struct WindowCallbacks {
  std::function<void(Window&, WindowEvent&)> on_event;
  std::function<void(Window&, Invocation, Responder)> on_invoke;
};

// The platform under the framework: an event loop on the main thread, and windows.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::expected<std::shared_ptr<Window>, std::string> create_window(
      const AppContext& context, const WindowConfig& config, WindowCallbacks callbacks) = 0;

  // Runs `on_started` in the loop's first turn, then the loop until `stop`; returns the code.
  virtual int run_loop(std::function<void()> on_started) = 0;
  virtual void stop(int exit_code) = 0;

  // Queues work for the main thread; callable from any thread. False once the loop is gone.
  virtual bool post(std::function<void()> task) = 0;
  // Queues an event's delivery to the pages; a backend may refuse it (the pages are gone).
  virtual bool post_event(std::function<void()> delivery) { return post(std::move(delivery)); }

  // Asks the application to end without a code when the process is told to stop (SIGINT,
  // SIGTERM), so that the program leaves as it does on any other code-less exit request.
  virtual void on_stop_signal(std::function<void()> request_exit) { (void)request_exit; }

  // Menus and the tray; a backend without a tray says so.
  virtual std::expected<std::shared_ptr<MenuItem>, std::string> create_menu_item(const MenuItemOptions&) {
    return std::unexpected{std::string{"this platform has no tray"}};
  }
  virtual std::expected<std::shared_ptr<TrayIcon>, std::string> create_tray_icon(TrayIconConfig) {
    return std::unexpected{std::string{"this platform has no tray"}};
  }
  // Starts following the desktop's tray host without waiting for it: `on_answer` runs on the main
  // thread with the first answer and each time the answer turns. Main thread only.
  virtual void watch_tray_host(std::function<void(const TrayHostAnswer&)> on_answer) {
    post([on_answer = std::move(on_answer)] { on_answer(std::unexpected{std::string{"this platform has no tray"}}); });
  }
  // Whether a tray host answers, as last heard while watching; never waits to ask.
  virtual bool tray_host_present() const { return false; }
};

}  // namespace morvendel::framework
