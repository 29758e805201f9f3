#include "framework/gtk/gtk_backend.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <mutex>

#include "framework/gtk/automation.hpp"
#include "framework/gtk/gobject_ptr.hpp"
#include "framework/gtk/scheme_handler.hpp"
#include "framework/gtk/tray_icon.hpp"
#include "framework/gtk/web_view_window.hpp"
#include "framework/system/paths.hpp"

namespace morvendel::framework::gtk {

struct GtkBackend::Loop {
  std::mutex mutex;
  bool closed = false;
  int exit_code = 0;
};

namespace {

gboolean run_task(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void delete_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

gboolean on_stop_signal_received(gpointer data) {
  auto& request_exit = *static_cast<std::function<void()>*>(data);
  if (request_exit) request_exit();
  return G_SOURCE_CONTINUE;
}

}  // namespace

std::expected<std::unique_ptr<GtkBackend>, std::string> GtkBackend::create() {
  prepare_automation();
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected{std::string{"cannot open the display"}};
  std::unique_ptr<GtkBackend> backend{new GtkBackend{}};
  backend->loop_ = std::make_shared<Loop>();
  return backend;
}

GtkBackend::~GtkBackend() {
  if (web_context_ != nullptr) g_object_unref(web_context_);
}

WebKitWebContext* GtkBackend::web_context(const AppContext& context) {
  identifier_ = context.identifier;
  if (web_context_ != nullptr) return web_context_;
  auto data_dir = local_app_dir(context.identifier) / "webview";
  auto cache = cache_app_dir(context.identifier) / "webview";
  GObjectPtr<WebKitWebsiteDataManager> data_manager{webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache.c_str(), nullptr)};
  web_context_ = webkit_web_context_new_with_website_data_manager(data_manager.get());
  register_app_scheme(web_context_, context);
  allow_automation(web_context_);
  return web_context_;
}

std::expected<std::shared_ptr<Window>, std::string> GtkBackend::create_window(const AppContext& context,
                                                                              const WindowConfig& config,
                                                                              WindowCallbacks callbacks) {
  return WebViewWindow::create(web_context(context), context, config, std::move(callbacks));
}

int GtkBackend::run_loop(std::function<void()> on_started) {
  post(std::move(on_started));
  // Ctrl+C and a polite kill become exit requests without a code, handled on the main thread.
  for (int signal_number : {SIGINT, SIGTERM}) g_unix_signal_add(signal_number, on_stop_signal_received, &request_exit_);
  gtk_main();
  std::lock_guard lock{loop_->mutex};
  loop_->closed = true;
  return loop_->exit_code;
}

void GtkBackend::stop(int exit_code) {
  {
    std::lock_guard lock{loop_->mutex};
    loop_->exit_code = exit_code;
  }
  gtk_main_quit();
}

bool GtkBackend::post(std::function<void()> task) {
  std::lock_guard lock{loop_->mutex};
  if (loop_->closed) return false;
  // g_idle_add is safe from any thread: it attaches to the default main context.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task, new std::function<void()>{std::move(task)}, delete_task);
  return true;
}

void GtkBackend::on_stop_signal(std::function<void()> request_exit) { request_exit_ = std::move(request_exit); }

std::expected<std::shared_ptr<MenuItem>, std::string> GtkBackend::create_menu_item(const MenuItemOptions& options) {
  return create_gtk_menu_item(options);
}

std::expected<std::shared_ptr<TrayIcon>, std::string> GtkBackend::create_tray_icon(TrayIconConfig config) {
  auto folder = cache_app_dir(identifier_.empty() ? config.id : identifier_) / "tray";
  // Built only for a host that the watch has heard: nobody would show it otherwise.
  if (!tray_host_present()) return std::unexpected{std::string{"no tray host answers"}};
  return create_gtk_tray_icon(std::move(config), std::move(folder));
}

void GtkBackend::watch_tray_host(std::function<void(const TrayHostAnswer&)> on_answer) {
  tray_host_watch_ = std::make_unique<TrayHostWatch>(std::move(on_answer));
}

bool GtkBackend::tray_host_present() const { return tray_host_watch_ && tray_host_watch_->present(); }

}  // namespace morvendel::framework::gtk
