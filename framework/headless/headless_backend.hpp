#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/channel/call_admission.hpp"
#include "framework/headless/headless_tray.hpp"
#include "framework/platform/backend.hpp"

namespace morvendel::framework::headless {

// A window that records what was asked of it; tests play the user and the page through it.
class HeadlessWindow final : public Window {
 public:
  HeadlessWindow(const AppOrigin& origin, const WindowConfig& config, WindowCallbacks callbacks,
                 CallLimits call_limits = {});

  const WindowConfig& config() const { return config_; }
  bool minimized() const { return minimized_; }
  int focus_requests() const { return focus_requests_; }
  int attention_requests() const { return attention_requests_; }
  const std::vector<std::string>& evaluated_scripts() const { return scripts_; }
  void set_url(std::string url) { url_ = std::move(url); }
  void set_minimized(bool minimized) { minimized_ = minimized; }
  void fail_operations(bool fail) { fail_operations_ = fail; }

  // The user clicks the close button: listeners may prevent it, otherwise the window goes.
  void user_close();
  // The window is destroyed by other means.
  void destroy();
  void deliver(WindowEvent::Kind kind);
  // The page calls a command; the answer arrives through `on_answer`. The call passes the same
  // admission as a real page's, its size counted as the message {"cmd":...,"args":...}.
  void invoke(std::string command, nlohmann::json args, std::function<void(CommandResult)> on_answer);
  std::size_t calls_in_flight() const { return calls_.calls_in_flight(); }

 protected:
  WindowResult show_impl() override;
  WindowResult hide_impl() override;
  WindowResult minimize_impl() override;
  WindowResult unminimize_impl() override;
  WindowResult set_focus_impl() override;
  WindowResult request_user_attention_impl() override;
  bool is_visible_impl() const override { return visible_; }
  std::string url_impl() const override { return url_; }
  WindowResult eval_impl(std::string_view script) override;
  WindowResult close_impl() override;

 private:
  WindowResult outcome() const;

  WindowConfig config_;
  WindowCallbacks callbacks_;
  CallAdmission calls_;
  std::string url_;
  bool visible_;
  bool minimized_ = false;
  bool fail_operations_ = false;
  int focus_requests_ = 0;
  int attention_requests_ = 0;
  std::vector<std::string> scripts_;
};

// An in-process event loop that tests drive from their own thread, which plays the main thread.
class HeadlessBackend final : public Backend {
 public:
  static constexpr int still_running = -1;

  std::expected<std::shared_ptr<Window>, std::string> create_window(const AppContext& context,
                                                                    const WindowConfig& config,
                                                                    WindowCallbacks callbacks) override;
  // Runs the first turn and every task queued by then; returns the exit code or `still_running`.
  int run_loop(std::function<void()> on_started) override;
  void stop(int exit_code) override;
  bool post(std::function<void()> task) override;
  bool post_event(std::function<void()> delivery) override;
  std::expected<std::shared_ptr<MenuItem>, std::string> create_menu_item(const MenuItemOptions& options) override;
  std::expected<std::shared_ptr<TrayIcon>, std::string> create_tray_icon(TrayIconConfig config) override;
  void watch_tray_host(std::function<void(const TrayHostAnswer&)> on_answer) override;
  bool tray_host_present() const override { return !tray_host_answer_held_ && tray_host_present_; }

  // Runs queued tasks (and those they queue) on the calling thread.
  void pump();
  // Runs tasks as they arrive until the program has ended or `timeout` has passed.
  bool wait_for_exit(std::chrono::milliseconds timeout);
  std::optional<int> exit_code() const;

  HeadlessWindow* window(std::string_view label) const;
  void refuse_events(bool refuse) { refuse_events_ = refuse; }
  void fail_window_creation(std::string error) { window_error_ = std::move(error); }
  // The bounds of the page calls of windows created from now on.
  void set_call_limits(CallLimits limits) { call_limits_ = limits; }
  // The last tray icon built, kept after the application lets it go.
  std::shared_ptr<HeadlessTrayIcon> tray_icon() const;
  void fail_tray_creation(std::string error) { tray_error_ = std::move(error); }
  // The desktop's tray host comes or goes; without one, building a tray fails. The watch hears
  // its first answer and each change through a queued call, as over a bus.
  void set_tray_host_present(bool present);
  // The host is slow: until the next `set_tray_host_present`, the watch hears nothing, and a
  // tray built meanwhile fails as a question that waited for the host would time out.
  void hold_tray_host_answer() { tray_host_answer_held_ = true; }

 private:
  std::optional<std::function<void()>> next_task();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::optional<int> exit_code_;
  std::atomic<bool> refuse_events_ = false;
  std::optional<std::string> window_error_;
  CallLimits call_limits_;
  std::optional<std::string> tray_error_;
  void post_tray_host_answer();

  std::atomic<bool> tray_host_present_ = true;
  std::atomic<bool> tray_host_answer_held_ = false;
  std::function<void(const TrayHostAnswer&)> on_tray_host_answer_;
  std::shared_ptr<HeadlessTrayIcon> tray_icon_;
  // Kept after destruction so that tests can still read what the window recorded.
  std::map<std::string, std::shared_ptr<HeadlessWindow>, std::less<>> windows_;
};

}  // namespace morvendel::framework::headless
