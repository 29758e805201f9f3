#include "framework/gtk/tray_host_watch.hpp"

#include <gio/gio.h>

#include <memory>
#include <string>
#include <utility>

#include "framework/gtk/gobject_ptr.hpp"

namespace morvendel::framework::gtk {
namespace {

constexpr const char* watcher_name = "org.kde.StatusNotifierWatcher";
// The watcher's answer is awaited off the main thread's path, so it may take its time; one that
// never comes counts as no host.
constexpr int watcher_answer_timeout_ms = 25000;

struct VariantUnref {
  void operator()(GVariant* value) const {
    if (value != nullptr) g_variant_unref(value);
  }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

}  // namespace

struct TrayHostWatch::Callbacks {
  static void bus_got(GObject*, GAsyncResult* result, gpointer data) {
    GError* raw_error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &raw_error);
    GErrorPtr error{raw_error};
    // A cancelled connection belongs to a watch that is gone.
    if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
    auto& watch = *static_cast<TrayHostWatch*>(data);
    g_clear_object(&watch.connecting_);
    if (error) return watch.hear(std::unexpected{"no session bus: " + std::string{error->message}});
    watch.bus_ready(bus);
    g_object_unref(bus);
  }
  static void appeared(GDBusConnection* connection, const char*, const char* owner, gpointer data) {
    static_cast<TrayHostWatch*>(data)->watcher_appeared(connection, owner);
  }
  static void vanished(GDBusConnection*, const char*, gpointer data) {
    static_cast<TrayHostWatch*>(data)->watcher_vanished();
  }
  static void host_registered(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                              gpointer data) {
    static_cast<TrayHostWatch*>(data)->hear({});
  }
  static void answered(GObject* source, GAsyncResult* result, gpointer data) {
    GError* raw_error = nullptr;
    VariantPtr reply{g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw_error)};
    GErrorPtr error{raw_error};
    // A cancelled question belongs to a watch or a watcher that is gone.
    if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
    auto& watch = *static_cast<TrayHostWatch*>(data);
    g_clear_object(&watch.asking_);
    // A host that has registered meanwhile said so itself; a late "no" does not undo that.
    if (watch.present()) return;
    if (error) return watch.hear(std::unexpected{"the tray watcher does not answer: " + std::string{error->message}});
    VariantPtr value;
    {
      GVariant* inner = nullptr;
      g_variant_get(reply.get(), "(v)", &inner);
      value.reset(inner);
    }
    if (!g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN) || !g_variant_get_boolean(value.get())) {
      return watch.hear(std::unexpected{std::string{"no tray host is registered with "} + watcher_name});
    }
    watch.hear({});
  }
};

TrayHostWatch::TrayHostWatch(std::function<void(const TrayHostAnswer&)> on_answer)
    : on_answer_{std::move(on_answer)}, connecting_{g_cancellable_new()} {
  // Connecting asynchronously keeps the reason when there is no session bus.
  g_bus_get(G_BUS_TYPE_SESSION, connecting_, Callbacks::bus_got, this);
}

TrayHostWatch::~TrayHostWatch() {
  if (connecting_ != nullptr) {
    g_cancellable_cancel(connecting_);
    g_clear_object(&connecting_);
  }
  forget_watcher();
  if (watch_id_ != 0) g_bus_unwatch_name(watch_id_);
}

void TrayHostWatch::bus_ready(GDBusConnection* bus) {
  watch_id_ = g_bus_watch_name_on_connection(bus, watcher_name, G_BUS_NAME_WATCHER_FLAGS_NONE, Callbacks::appeared,
                                             Callbacks::vanished, this, nullptr);
}

void TrayHostWatch::watcher_appeared(GDBusConnection* connection, const char* owner) {
  forget_watcher();
  connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
  signal_id_ = g_dbus_connection_signal_subscribe(connection_, owner, watcher_name, "StatusNotifierHostRegistered",
                                                  "/StatusNotifierWatcher", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                  Callbacks::host_registered, this, nullptr);
  asking_ = g_cancellable_new();
  g_dbus_connection_call(connection_, owner, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
                         g_variant_new("(ss)", watcher_name, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, watcher_answer_timeout_ms, asking_, Callbacks::answered,
                         this);
}

void TrayHostWatch::watcher_vanished() {
  forget_watcher();
  hear(std::unexpected{std::string{"no tray host: "} + watcher_name + " has no owner"});
}

void TrayHostWatch::forget_watcher() {
  if (asking_ != nullptr) {
    g_cancellable_cancel(asking_);
    g_clear_object(&asking_);
  }
  if (connection_ != nullptr) {
    if (signal_id_ != 0) g_dbus_connection_signal_unsubscribe(connection_, signal_id_);
    signal_id_ = 0;
    g_clear_object(&connection_);
  }
}

void TrayHostWatch::hear(TrayHostAnswer answer) {
  bool present = answer.has_value();
  bool first = !std::exchange(answered_, true);
  if (present_.exchange(present) == present && !first) return;
  if (on_answer_) on_answer_(answer);
}

}  // namespace morvendel::framework::gtk
