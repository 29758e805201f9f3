/*
 * Implements a windowing backend with no display. HeadlessWindow records its state and the
 * requests made of it, and lets tests act as the user or the page. HeadlessBackend keeps a
 * mutex-guarded task queue that the test's own thread pumps as its main loop. Tasks run in posting
 * order until an exit code is set, and nothing runs after that. Tray creation and the tray-host
 * watch follow switches the test sets, and watch answers arrive only through the queue.
 */
#include "framework/headless/headless_backend.hpp"

namespace morvendel::framework::headless {

HeadlessWindow::HeadlessWindow(const AppOrigin& origin, const WindowConfig& config, WindowCallbacks callbacks,
                               CallLimits call_limits)
    : Window{config.label},
      config_{config},
      callbacks_{std::move(callbacks)},
      calls_{call_limits},
      url_{origin.text() + "/" + config.url},
      visible_{config.visible} {}

// With fail_operations set, state-changing operations leave their state unchanged and report an
// error. Focus and attention requests are counted either way.
WindowResult HeadlessWindow::outcome() const {
  if (fail_operations_) return std::unexpected{std::string{"window operation failed"}};
  return {};
}

WindowResult HeadlessWindow::show_impl() {
  if (!fail_operations_) visible_ = true;
  return outcome();
}

WindowResult HeadlessWindow::hide_impl() {
  if (!fail_operations_) visible_ = false;
  return outcome();
}

WindowResult HeadlessWindow::minimize_impl() {
  if (!fail_operations_) minimized_ = true;
  return outcome();
}

WindowResult HeadlessWindow::unminimize_impl() {
  if (!fail_operations_) minimized_ = false;
  return outcome();
}

WindowResult HeadlessWindow::set_focus_impl() {
  ++focus_requests_;
  return outcome();
}

WindowResult HeadlessWindow::request_user_attention_impl() {
  ++attention_requests_;
  return outcome();
}

// Scripts are recorded in order and always succeed, whatever fail_operations says.
WindowResult HeadlessWindow::eval_impl(std::string_view script) {
  scripts_.emplace_back(script);
  return {};
}

WindowResult HeadlessWindow::close_impl() {
  user_close();
  return {};
}

void HeadlessWindow::deliver(WindowEvent::Kind kind) {
  WindowEvent event{kind};
  callbacks_.on_event(*this, event);
}

// Returns early once destroyed, so a second close sends no further events.
void HeadlessWindow::user_close() {
  if (is_destroyed()) return;
  WindowEvent event{WindowEvent::Kind::close_requested};
  callbacks_.on_event(*this, event);
  if (!event.close_prevented()) destroy();
}

void HeadlessWindow::destroy() {
  if (is_destroyed()) return;
  mark_destroyed();
  visible_ = false;
  deliver(WindowEvent::Kind::destroyed);
}

// Size is the compact dump of the object with bad UTF-8 replaced, keys sorted. For example,
// command "ping" with args {} gives {"args":{},"cmd":"ping"}, which is 24 bytes.
void HeadlessWindow::invoke(std::string command, nlohmann::json args, std::function<void(CommandResult)> on_answer) {
  auto message_bytes =
      nlohmann::json{{"cmd", command}, {"args", args}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
  auto reply = calls_.admit(message_bytes, std::move(on_answer));
  if (!reply) return;
  callbacks_.on_invoke(*this, Invocation{.command = std::move(command), .args = std::move(args)},
                       Responder{std::move(*reply)});
}

// A configured error fails every creation. Otherwise the window is stored by label, replacing any
// earlier window with the same label.
std::expected<std::shared_ptr<Window>, std::string> HeadlessBackend::create_window(const AppContext& context,
                                                                                   const WindowConfig& config,
                                                                                   WindowCallbacks callbacks) {
  if (window_error_) return std::unexpected{*window_error_};
  auto window = std::make_shared<HeadlessWindow>(context.origin, config, std::move(callbacks), call_limits_);
  std::lock_guard lock{mutex_};
  windows_[config.label] = window;
  return window;
}

// Drains the queue once after on_started and does not wait. Later posts need pump or
// wait_for_exit.
int HeadlessBackend::run_loop(std::function<void()> on_started) {
  on_started();
  pump();
  auto code = exit_code();
  return code ? *code : still_running;
}

// The first exit code wins, and a pending wait_for_exit is woken.
void HeadlessBackend::stop(int exit_code) {
  std::lock_guard lock{mutex_};
  if (!exit_code_) exit_code_ = exit_code;
  wake_.notify_all();
}

bool HeadlessBackend::post(std::function<void()> task) {
  std::lock_guard lock{mutex_};
  tasks_.push_back(std::move(task));
  wake_.notify_all();
  return true;
}

// While refuse_events is set, the delivery is dropped and false is returned.
bool HeadlessBackend::post_event(std::function<void()> delivery) {
  if (refuse_events_) return false;
  return post(std::move(delivery));
}

std::expected<std::shared_ptr<MenuItem>, std::string> HeadlessBackend::create_menu_item(const MenuItemOptions& options) {
  if (tray_error_) return std::unexpected{*tray_error_};
  return std::make_shared<HeadlessMenuItem>(options);
}

std::expected<std::shared_ptr<TrayIcon>, std::string> HeadlessBackend::create_tray_icon(TrayIconConfig config) {
  if (tray_error_) return std::unexpected{*tray_error_};
  // A held answer is checked before presence, so a held host fails with a timeout even when it is
  // marked present.
  if (tray_host_answer_held_) return std::unexpected{std::string{"the tray host did not answer in time"}};
  if (!tray_host_present_) return std::unexpected{std::string{"no tray host"}};
  auto icon = std::make_shared<HeadlessTrayIcon>(std::move(config));
  std::lock_guard lock{mutex_};
  tray_icon_ = icon;
  return icon;
}

void HeadlessBackend::watch_tray_host(std::function<void(const TrayHostAnswer&)> on_answer) {
  on_tray_host_answer_ = std::move(on_answer);
  // Held, the first answer waits for the next set_tray_host_present.
  if (!tray_host_answer_held_) post_tray_host_answer();
}

void HeadlessBackend::set_tray_host_present(bool present) {
  // An answer is queued on a change, or on the release of a held answer even when nothing changed.
  bool was_present = tray_host_present_.exchange(present);
  bool was_held = tray_host_answer_held_.exchange(false);
  if (on_tray_host_answer_ && (was_held || present != was_present)) post_tray_host_answer();
}

void HeadlessBackend::post_tray_host_answer() {
  TrayHostAnswer answer;
  if (!tray_host_present_) answer = std::unexpected{std::string{"no tray host"}};
  // The handler is copied into the task, so a later watch does not alter answers already queued.
  post([handler = on_tray_host_answer_, answer] { handler(answer); });
}

std::shared_ptr<HeadlessTrayIcon> HeadlessBackend::tray_icon() const {
  std::lock_guard lock{mutex_};
  return tray_icon_;
}

std::optional<std::function<void()>> HeadlessBackend::next_task() {
  std::lock_guard lock{mutex_};
  // Once the program has ended, nothing more runs, as in a real process.
  if (tasks_.empty() || exit_code_) return std::nullopt;
  auto task = std::move(tasks_.front());
  tasks_.pop_front();
  return task;
}

void HeadlessBackend::pump() {
  while (auto task = next_task()) (*task)();
}

// Each round drains the queue, then sleeps until a task arrives, the program ends, or the deadline
// passes. False means the deadline passed with no exit code.
bool HeadlessBackend::wait_for_exit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    pump();
    std::unique_lock lock{mutex_};
    if (exit_code_) return true;
    if (!wake_.wait_until(lock, deadline, [this] { return !tasks_.empty() || exit_code_; })) return false;
  }
}

std::optional<int> HeadlessBackend::exit_code() const {
  std::lock_guard lock{mutex_};
  return exit_code_;
}

// The pointer stays valid while windows_ keeps the window, which it does even after destruction.
HeadlessWindow* HeadlessBackend::window(std::string_view label) const {
  std::lock_guard lock{mutex_};
  auto found = windows_.find(label);
  if (found == windows_.end()) return nullptr;
  return found->second.get();
}

}  // namespace morvendel::framework::headless
