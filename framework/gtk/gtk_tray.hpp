#pragma once
#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/tray.hpp"

namespace morvendel::framework::gtk {

// A tray icon needs a StatusNotifierItem host on the session bus; without one AppIndicator
// builds an icon that nobody shows. Succeeds when a watcher answers with a host registered.
std::expected<void, std::string> check_tray_host();

// A GTK menu item, shown in the tray's menu over D-Bus.
std::shared_ptr<MenuItem> create_gtk_menu_item(const MenuItemOptions& options);

// An Ayatana AppIndicator with a GTK menu. The images are written as PNG files into
// `icon_folder`, from which the tray host reads them.
std::expected<std::shared_ptr<TrayIcon>, std::string> create_gtk_tray_icon(TrayIconConfig config,
                                                                          std::filesystem::path icon_folder);

}  // namespace morvendel::framework::gtk
