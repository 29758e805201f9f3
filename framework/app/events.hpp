#pragma once
#include <optional>

namespace morvendel::framework {

// An event of one window, delivered on the main thread to every window-event listener.
class WindowEvent {
 public:
  enum class Kind { close_requested, destroyed, focused, blurred };

  explicit WindowEvent(Kind kind) : kind_{kind} {}
  Kind kind() const { return kind_; }

  // Keeps the window open; meaningful for close_requested only.
  void prevent_close() { close_prevented_ = true; }
  bool close_prevented() const { return close_prevented_; }

 private:
  Kind kind_;
  bool close_prevented_ = false;
};

// An event of the application's run, delivered on the main thread to the run-event handler.
class RunEvent {
 public:
  enum class Kind { ready, exit_requested, exit };

  static RunEvent ready() { return RunEvent{Kind::ready, std::nullopt}; }
  // An exit request without a code comes from the framework itself (signals, last window gone);
  // one with a code was asked for by the program.
  static RunEvent exit_requested(std::optional<int> code) { return RunEvent{Kind::exit_requested, code}; }
  static RunEvent exit(int code) { return RunEvent{Kind::exit, code}; }

  Kind kind() const { return kind_; }
  std::optional<int> exit_code() const { return code_; }
  void prevent_exit() { exit_prevented_ = true; }
  bool exit_prevented() const { return exit_prevented_; }

 private:
  RunEvent(Kind kind, std::optional<int> code) : kind_{kind}, code_{code} {}
  Kind kind_;
  std::optional<int> code_;
  bool exit_prevented_ = false;
};

}  // namespace morvendel::framework
