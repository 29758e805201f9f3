#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/app.hpp"
#include "framework/headless/headless_backend.hpp"

namespace morvendel::shell::testing {

// The shell's window, leaving and tray handling on the headless backend, with a private roaming
// folder. The test's thread plays the main thread: it acts as the user and pumps the loop.
class WindowLifeApp {
 public:
  struct Options {
    bool run_setup = true;                   // the real setup hook: the keep-playing file and the tray
    std::optional<std::string> tray_error;   // building the tray fails with this
    bool tray_host = true;                   // a desktop tray host answers at the start
    bool tray_host_answer_held = false;      // the host's answer waits for the test
    std::vector<std::string> extra_windows;  // labels of windows besides `main`
    std::optional<std::string> keep_playing_file;  // its content before the start
  };

  static Options keep_playing_file_holding(std::string content) {
    Options options;
    options.keep_playing_file = std::move(content);
    return options;
  }
  static Options tray_failing_with(std::string error) {
    Options options;
    options.tray_error = std::move(error);
    return options;
  }
  static Options without_tray_host() {
    Options options;
    options.tray_host = false;
    return options;
  }
  static Options with_tray_host_answer_held() {
    Options options;
    options.tray_host_answer_held = true;
    return options;
  }
  static Options with_window(std::string label) {
    Options options;
    options.extra_windows.push_back(std::move(label));
    return options;
  }

  WindowLifeApp() : WindowLifeApp(Options{}) {}
  explicit WindowLifeApp(Options options);
  ~WindowLifeApp();
  WindowLifeApp(const WindowLifeApp&) = delete;
  WindowLifeApp& operator=(const WindowLifeApp&) = delete;

  const framework::AppHandle& app() const { return handle_; }
  framework::headless::HeadlessBackend& loop() const { return *loop_; }
  framework::headless::HeadlessWindow& window(std::string_view label = "main") const;
  std::shared_ptr<framework::headless::HeadlessTrayIcon> tray() const { return loop_->tray_icon(); }
  const std::filesystem::path& config_home() const { return config_home_; }
  std::filesystem::path keep_playing_path() const;

  // The page's call of a command, answered on the spot.
  framework::CommandResult invoke(const std::string& command, nlohmann::json args = nlohmann::json::object());
  // Runs what is queued, then counts the `morvendel-leaving` events the page has been sent.
  int leaving_events();
  // How many exit requests carrying code 0 reached the run-event handler.
  int exit_requests_with_zero() const { return exit_requests_with_zero_; }

 private:
  std::filesystem::path config_home_;
  std::optional<std::string> saved_config_home_;
  framework::headless::HeadlessBackend* loop_ = nullptr;
  std::optional<framework::App> application_;
  framework::AppHandle handle_{nullptr};
  std::atomic<int> exit_requests_with_zero_ = 0;
};

}  // namespace morvendel::shell::testing
