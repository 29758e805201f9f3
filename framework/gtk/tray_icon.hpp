#pragma once
#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/platform/tray.hpp"

namespace morvendel::framework::gtk {

// A GTK menu item, shown in the tray's menu over D-Bus.
std::shared_ptr<MenuItem> create_gtk_menu_item(const MenuItemOptions& options);

// The file name (without ".png") an image is written under: named by its content, so that showing
// the same picture again reuses its file. A template image gets the "-symbolic" suffix, by which
// the desktop draws it in its own foreground colour.
std::string tray_icon_name(const Image& image, bool as_template);

// An Ayatana AppIndicator with a GTK menu. The desktop opens the menu on a click of its own
// choosing (AppIndicator tells it nothing of the left button), whatever `menu_on_left_click` says. The images are written as PNG files into
// `icon_folder`, from which the tray host reads them.
std::expected<std::shared_ptr<TrayIcon>, std::string> create_gtk_tray_icon(TrayIconConfig config,
                                                                          std::filesystem::path icon_folder);

}  // namespace morvendel::framework::gtk
