#include "framework/gtk/gtk_tray.hpp"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

#include "framework/gtk/gobject_ptr.hpp"
#include "framework/gtk/main_thread.hpp"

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

// A widget reference that the holder owns, whether or not a container also holds it.
struct WidgetUnref {
  void operator()(GtkWidget* widget) const {
    if (widget != nullptr) g_object_unref(widget);
  }
};
using WidgetPtr = std::unique_ptr<GtkWidget, WidgetUnref>;

WidgetPtr own(GtkWidget* floating) { return WidgetPtr{GTK_WIDGET(g_object_ref_sink(floating))}; }

class GtkTrayMenuItem final : public MenuItem {
 public:
  explicit GtkTrayMenuItem(const MenuItemOptions& options)
      : MenuItem{options.id}, widget_{own(gtk_menu_item_new_with_label(options.text.c_str()))} {
    gtk_widget_set_sensitive(widget_.get(), options.enabled ? TRUE : FALSE);
  }

  GtkWidget* widget() const { return widget_.get(); }

 protected:
  TrayResult set_text_impl(const std::string& text) override {
    return run_on_main_thread_and_wait([this, text]() -> TrayResult {
      gtk_menu_item_set_label(GTK_MENU_ITEM(widget_.get()), text.c_str());
      return {};
    });
  }

 private:
  WidgetPtr widget_;
};

// What an item's "activate" handler needs; freed with the signal connection.
struct Activation {
  std::string id;
  std::shared_ptr<std::function<void(const MenuEvent&)>> handler;
};

void on_item_activated(GtkMenuItem*, gpointer data) {
  auto* activation = static_cast<Activation*>(data);
  if (*activation->handler) (*activation->handler)(MenuEvent{activation->id});
}

void drop_activation(gpointer data, GClosure*) { delete static_cast<Activation*>(data); }

WidgetPtr build_menu(const Menu& menu, std::function<void(const MenuEvent&)> on_menu_event) {
  auto handler = std::make_shared<std::function<void(const MenuEvent&)>>(std::move(on_menu_event));
  auto native = own(gtk_menu_new());
  for (const auto& entry : menu.entries) {
    if (const auto* item = std::get_if<std::shared_ptr<MenuItem>>(&entry)) {
      auto* gtk_item = static_cast<GtkTrayMenuItem*>(item->get());
      gtk_menu_shell_append(GTK_MENU_SHELL(native.get()), gtk_item->widget());
      g_signal_connect_data(gtk_item->widget(), "activate", G_CALLBACK(on_item_activated),
                            new Activation{gtk_item->id(), handler}, drop_activation, GConnectFlags{});
    } else {
      gtk_menu_shell_append(GTK_MENU_SHELL(native.get()), gtk_separator_menu_item_new());
    }
  }
  gtk_widget_show_all(native.get());
  return native;
}

// Names an image by its content, so that showing the same picture again reuses its file.
std::string image_name(const Image& image) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  };
  for (int value : {image.width, image.height}) {
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(value >> shift));
  }
  for (auto byte : image.rgba) mix(byte);
  char name[32];
  std::snprintf(name, sizeof name, "tray-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

// Writes the image as `<folder>/<name>.png` unless it is there already; the host reads it by name.
std::expected<std::string, std::string> write_icon(const std::filesystem::path& folder, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return std::unexpected{std::string{"the tray image has no pixels"}};
  }
  auto name = image_name(image);
  auto path = folder / (name + ".png");
  std::error_code error;
  if (std::filesystem::exists(path, error)) return name;
  std::filesystem::create_directories(folder, error);
  if (error) return std::unexpected{"cannot create " + folder.string() + ": " + error.message()};
  GObjectPtr<GdkPixbuf> pixbuf{gdk_pixbuf_new_from_data(image.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, image.width,
                                                        image.height, image.width * 4, nullptr, nullptr)};
  // Written aside and renamed, so that the host never reads half a file.
  auto partial = folder / (name + ".png.partial");
  GError* raw_error = nullptr;
  gboolean saved = gdk_pixbuf_save(pixbuf.get(), partial.c_str(), "png", &raw_error, nullptr);
  GErrorPtr save_error{raw_error};
  if (!saved) return std::unexpected{"cannot write the tray image: " + std::string{save_error->message}};
  std::filesystem::rename(partial, path, error);
  if (error) return std::unexpected{"cannot write the tray image: " + error.message()};
  return name;
}

class GtkTrayIcon final : public TrayIcon {
 public:
  GtkTrayIcon(std::string id, std::filesystem::path icon_folder, WidgetPtr menu, AppIndicator* indicator)
      : TrayIcon{std::move(id)}, icon_folder_{std::move(icon_folder)}, menu_{std::move(menu)}, indicator_{indicator} {}

 protected:
  TrayResult set_visible_impl(bool visible) override {
    return run_on_main_thread_and_wait([this, visible]() -> TrayResult {
      app_indicator_set_status(indicator_.get(), visible ? APP_INDICATOR_STATUS_ACTIVE : APP_INDICATOR_STATUS_PASSIVE);
      return {};
    });
  }

  // AppIndicator has no tooltip of its own; the item's title is what hosts show on hovering.
  TrayResult set_tooltip_impl(const std::string& text) override {
    return run_on_main_thread_and_wait([this, text]() -> TrayResult {
      app_indicator_set_title(indicator_.get(), text.c_str());
      return {};
    });
  }

  TrayResult set_icon_impl(std::optional<Image> image) override {
    return run_on_main_thread_and_wait([this, image = std::move(image)]() -> TrayResult {
      if (!image) {
        app_indicator_set_icon_full(indicator_.get(), "", "");
        return {};
      }
      auto name = write_icon(icon_folder_, *image);
      if (!name) return std::unexpected{name.error()};
      app_indicator_set_icon_full(indicator_.get(), name->c_str(), id().c_str());
      return {};
    });
  }

 private:
  std::filesystem::path icon_folder_;
  WidgetPtr menu_;
  GObjectPtr<AppIndicator> indicator_;
};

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

std::shared_ptr<MenuItem> create_gtk_menu_item(const MenuItemOptions& options) {
  return std::make_shared<GtkTrayMenuItem>(options);
}

std::expected<std::shared_ptr<TrayIcon>, std::string> create_gtk_tray_icon(TrayIconConfig config,
                                                                          std::filesystem::path icon_folder) {
  std::string icon_name;
  if (config.icon) {
    auto written = write_icon(icon_folder, *config.icon);
    if (!written) return std::unexpected{written.error()};
    icon_name = *written;
  }
  // The folder is the icon theme path: the host finds the images there by name.
  GObjectPtr<AppIndicator> indicator{app_indicator_new_with_path(config.id.c_str(), icon_name.c_str(),
                                                                 APP_INDICATOR_CATEGORY_APPLICATION_STATUS,
                                                                 icon_folder.c_str())};
  if (!indicator) return std::unexpected{std::string{"cannot create the tray indicator"}};
  if (config.tooltip) app_indicator_set_title(indicator.get(), config.tooltip->c_str());
  WidgetPtr menu;
  if (config.menu) {
    menu = build_menu(*config.menu, std::move(config.on_menu_event));
    app_indicator_set_menu(indicator.get(), GTK_MENU(menu.get()));
  }
  app_indicator_set_status(indicator.get(), APP_INDICATOR_STATUS_ACTIVE);
  return std::make_shared<GtkTrayIcon>(std::move(config.id), std::move(icon_folder), std::move(menu),
                                       indicator.release());
}

}  // namespace morvendel::framework::gtk
