#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/platform/tray.hpp"

namespace morvendel::framework::headless {

// A menu item that records its text; tests read it and choose it through the tray icon.
class HeadlessMenuItem final : public MenuItem {
 public:
  explicit HeadlessMenuItem(const MenuItemOptions& options) : MenuItem{options.id}, text_{options.text}, enabled_{options.enabled} {}

  std::string text() const;
  bool enabled() const { return enabled_; }
  void fail_operations(bool fail);

 protected:
  TrayResult set_text_impl(const std::string& text) override;

 private:
  mutable std::mutex mutex_;
  std::string text_;
  bool enabled_;
  bool fail_ = false;
};

// A tray icon that records what was asked of it; tests play the user through it.
class HeadlessTrayIcon final : public TrayIcon {
 public:
  explicit HeadlessTrayIcon(TrayIconConfig config);

  // What the icon was built with (its handlers included).
  const TrayIconConfig& config() const { return config_; }
  bool visible() const;
  std::optional<std::string> tooltip() const;
  std::optional<Image> icon() const;
  // How many times each operation was asked for.
  int visibility_changes() const;
  void fail_operations(bool fail);

  // The user chooses the menu item with `id`; a disabled or unknown item cannot be chosen.
  // Returns whether the menu handler ran.
  bool choose(const std::string& id);
  // The pointer does something on the icon. A released right button opens the menu, and so does
  // a released left button when the icon was built to show its menu on a left click.
  void pointer(const TrayIconEvent& event);
  // How many times the menu was opened by the pointer.
  int menu_openings() const;
  // The menu's items in order, a separator as an empty optional.
  std::vector<std::optional<const HeadlessMenuItem*>> menu_items() const;

 protected:
  TrayResult set_visible_impl(bool visible) override;
  TrayResult set_tooltip_impl(const std::string& text) override;
  TrayResult set_icon_impl(std::optional<Image> image) override;

 private:
  TrayResult outcome() const;

  TrayIconConfig config_;
  mutable std::mutex mutex_;
  bool visible_ = true;
  int visibility_changes_ = 0;
  int menu_openings_ = 0;
  std::optional<std::string> tooltip_;
  std::optional<Image> icon_;
  bool fail_ = false;
};

}  // namespace morvendel::framework::headless
