#pragma once
#include <atomic>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/tray.hpp"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GCancellable GCancellable;

namespace morvendel::framework::gtk {

// A tray icon needs a StatusNotifierItem host on the session bus; without one AppIndicator
// builds an icon that nobody shows. Succeeds when a watcher answers with a host registered.
std::expected<void, std::string> check_tray_host();

// Follows the tray host on the session bus without ever waiting for it: a host answers while the
// StatusNotifierWatcher is on the bus and says that a host is registered. `on_appeared` runs on
// the main thread each time that starts to hold. Made and ended on the main thread.
class TrayHostWatch {
 public:
  explicit TrayHostWatch(std::function<void()> on_appeared);
  ~TrayHostWatch();
  TrayHostWatch(const TrayHostWatch&) = delete;
  TrayHostWatch& operator=(const TrayHostWatch&) = delete;

  bool present() const { return present_.load(); }

 private:
  struct Callbacks;
  void watcher_appeared(GDBusConnection* connection, const char* owner);
  void watcher_vanished();
  void set_present(bool present);

  std::function<void()> on_appeared_;
  std::atomic<bool> present_ = false;
  unsigned watch_id_ = 0;
  unsigned signal_id_ = 0;
  GDBusConnection* connection_ = nullptr;  // a reference, while the watcher is on the bus
  GCancellable* asking_ = nullptr;         // the pending question, cancelled when moot
};

// A GTK menu item, shown in the tray's menu over D-Bus.
std::shared_ptr<MenuItem> create_gtk_menu_item(const MenuItemOptions& options);

// An Ayatana AppIndicator with a GTK menu. The images are written as PNG files into
// `icon_folder`, from which the tray host reads them. Unless a watch has just seen the host,
// the host is asked for first.
std::expected<std::shared_ptr<TrayIcon>, std::string> create_gtk_tray_icon(TrayIconConfig config,
                                                                          std::filesystem::path icon_folder,
                                                                          bool host_seen);

}  // namespace morvendel::framework::gtk
