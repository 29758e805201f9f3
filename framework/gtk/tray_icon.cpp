#include "framework/gtk/tray_icon.hpp"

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

}  // namespace

std::string tray_icon_name(const Image& image, bool as_template) {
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
  return as_template ? std::string{name} + "-symbolic" : std::string{name};
}

namespace {

// Writes the image as `<folder>/<name>.png` unless it is there already; the host reads it by name.
std::expected<std::string, std::string> write_icon(const std::filesystem::path& folder, const Image& image,
                                                   bool as_template) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return std::unexpected{std::string{"the tray image has no pixels"}};
  }
  auto name = tray_icon_name(image, as_template);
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
  GtkTrayIcon(std::string id, std::filesystem::path icon_folder, bool icon_as_template, WidgetPtr menu,
              AppIndicator* indicator)
      : TrayIcon{std::move(id)},
        icon_folder_{std::move(icon_folder)},
        icon_as_template_{icon_as_template},
        menu_{std::move(menu)},
        indicator_{indicator} {}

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
      auto name = write_icon(icon_folder_, *image, icon_as_template_);
      if (!name) return std::unexpected{name.error()};
      app_indicator_set_icon_full(indicator_.get(), name->c_str(), id().c_str());
      return {};
    });
  }

 private:
  std::filesystem::path icon_folder_;
  bool icon_as_template_;
  WidgetPtr menu_;
  GObjectPtr<AppIndicator> indicator_;
};

}  // namespace

std::shared_ptr<MenuItem> create_gtk_menu_item(const MenuItemOptions& options) {
  return std::make_shared<GtkTrayMenuItem>(options);
}

std::expected<std::shared_ptr<TrayIcon>, std::string> create_gtk_tray_icon(TrayIconConfig config,
                                                                          std::filesystem::path icon_folder) {
  std::string icon_name;
  if (config.icon) {
    auto written = write_icon(icon_folder, *config.icon, config.icon_as_template);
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
  return std::make_shared<GtkTrayIcon>(std::move(config.id), std::move(icon_folder), config.icon_as_template,
                                       std::move(menu), indicator.release());
}

}  // namespace morvendel::framework::gtk
