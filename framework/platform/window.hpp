#pragma once
#include <atomic>
#include <expected>
#include <string>
#include <string_view>

namespace morvendel::framework {

using WindowResult = std::expected<void, std::string>;

// A web-view window. The public operations check what must hold and call the backend's
// `..._impl`; all of them must be called on the main thread.
class Window {
 public:
  explicit Window(std::string label) : label_{std::move(label)} {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  const std::string& label() const { return label_; }
  bool is_destroyed() const { return destroyed_; }

  WindowResult show() { return alive() ? show_impl() : gone(); }
  WindowResult hide() { return alive() ? hide_impl() : gone(); }
  WindowResult minimize() { return alive() ? minimize_impl() : gone(); }
  WindowResult unminimize() { return alive() ? unminimize_impl() : gone(); }
  WindowResult set_focus() { return alive() ? set_focus_impl() : gone(); }
  WindowResult request_user_attention() { return alive() ? request_user_attention_impl() : gone(); }
  bool is_visible() const { return alive() && is_visible_impl(); }
  // The address the web view shows now; the command channel checks callers against it.
  std::string url() const { return alive() ? url_impl() : std::string{}; }
  // Runs script in the page's top frame (not subject to the page's content security policy).
  WindowResult eval(std::string_view script) { return alive() ? eval_impl(script) : gone(); }
  // Asks to close: listeners see close_requested and may prevent it.
  WindowResult close() { return alive() ? close_impl() : gone(); }

 protected:
  void mark_destroyed() { destroyed_ = true; }

  virtual WindowResult show_impl() = 0;
  virtual WindowResult hide_impl() = 0;
  virtual WindowResult minimize_impl() = 0;
  virtual WindowResult unminimize_impl() = 0;
  virtual WindowResult set_focus_impl() = 0;
  virtual WindowResult request_user_attention_impl() = 0;
  virtual bool is_visible_impl() const = 0;
  virtual std::string url_impl() const = 0;
  virtual WindowResult eval_impl(std::string_view script) = 0;
  virtual WindowResult close_impl() = 0;

 private:
  bool alive() const { return !destroyed_; }
  static WindowResult gone() { return std::unexpected{std::string{"the window is destroyed"}}; }

  std::string label_;
  std::atomic<bool> destroyed_ = false;
};

}  // namespace morvendel::framework
