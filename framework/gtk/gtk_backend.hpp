#pragma once
#include <expected>
#include <memory>
#include <string>

#include "framework/gtk/tray_host_watch.hpp"
#include "framework/platform/backend.hpp"

typedef struct _WebKitWebContext WebKitWebContext;

namespace morvendel::framework::gtk {

// GTK 3 and WebKitGTK 4.1: the GTK main loop runs on the thread that created the backend.
class GtkBackend final : public Backend {
 public:
  // Fails when no display can be opened.
  static std::expected<std::unique_ptr<GtkBackend>, std::string> create();
  ~GtkBackend() override;

  std::expected<std::shared_ptr<Window>, std::string> create_window(const AppContext& context,
                                                                    const WindowConfig& config,
                                                                    WindowCallbacks callbacks) override;
  int run_loop(std::function<void()> on_started) override;
  void stop(int exit_code) override;
  bool post(std::function<void()> task) override;
  void on_stop_signal(std::function<void()> request_exit) override;
  std::expected<std::shared_ptr<MenuItem>, std::string> create_menu_item(const MenuItemOptions& options) override;
  std::expected<std::shared_ptr<TrayIcon>, std::string> create_tray_icon(TrayIconConfig config) override;
  void watch_tray_host(std::function<void(const TrayHostAnswer&)> on_answer) override;
  bool tray_host_present() const override;

 private:
  GtkBackend() = default;
  WebKitWebContext* web_context(const AppContext& context);

  struct Loop;
  std::shared_ptr<Loop> loop_;
  WebKitWebContext* web_context_ = nullptr;  // owned; shared by the windows
  std::string identifier_;                    // the application's, once a window exists
  std::function<void()> request_exit_;
  std::unique_ptr<TrayHostWatch> tray_host_watch_;
};

}  // namespace morvendel::framework::gtk
