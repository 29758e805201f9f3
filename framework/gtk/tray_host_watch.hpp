#pragma once
#include <atomic>
#include <functional>

#include "framework/platform/tray.hpp"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GCancellable GCancellable;

namespace morvendel::framework::gtk {

// Follows the tray host on the session bus without ever waiting for it: a host answers while the
// StatusNotifierWatcher is on the bus and says that a host is registered (a tray icon needs one:
// without it AppIndicator builds an icon that nobody shows). `on_answer` runs on the main thread
// with the first answer, and again each time the answer turns. Made and ended on the main thread.
class TrayHostWatch {
 public:
  explicit TrayHostWatch(std::function<void(const TrayHostAnswer&)> on_answer);
  ~TrayHostWatch();
  TrayHostWatch(const TrayHostWatch&) = delete;
  TrayHostWatch& operator=(const TrayHostWatch&) = delete;

  bool present() const { return present_.load(); }

 private:
  struct Callbacks;
  void bus_ready(GDBusConnection* bus);
  void watcher_appeared(GDBusConnection* connection, const char* owner);
  void watcher_vanished();
  void forget_watcher();
  void hear(TrayHostAnswer answer);

  std::function<void(const TrayHostAnswer&)> on_answer_;
  std::atomic<bool> present_ = false;
  bool answered_ = false;
  unsigned watch_id_ = 0;
  unsigned signal_id_ = 0;
  GCancellable* connecting_ = nullptr;     // the pending connection to the session bus
  GDBusConnection* connection_ = nullptr;  // a reference, while the watcher is on the bus
  GCancellable* asking_ = nullptr;         // the pending question, cancelled when moot
};

}  // namespace morvendel::framework::gtk
