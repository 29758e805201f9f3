#pragma once
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/platform/image.hpp"

namespace morvendel::framework {

class AppHandle;

using TrayResult = std::expected<void, std::string>;

// What a menu item is made from. The id comes back in the menu event when the item is chosen.
struct MenuItemOptions {
  std::string id;
  std::string text;
  bool enabled = true;
};

// One item of a menu; only its text changes after creation. The operations run on the main
// thread; a backend makes a caller on another thread wait for them.
class MenuItem {
 public:
  explicit MenuItem(std::string id) : id_{std::move(id)} {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  virtual ~MenuItem() = default;

  const std::string& id() const { return id_; }
  TrayResult set_text(const std::string& text) { return set_text_impl(text); }

 protected:
  virtual TrayResult set_text_impl(const std::string& text) = 0;

 private:
  std::string id_;
};

struct MenuSeparator {};
using MenuEntry = std::variant<std::shared_ptr<MenuItem>, MenuSeparator>;

// A menu is its entries in order; the backend builds the native menu with the tray icon.
struct Menu {
  std::vector<MenuEntry> entries;
};

// The id of the chosen menu item.
struct MenuEvent {
  std::string id;
};

// What the pointer did on the tray icon.
struct TrayIconEvent {
  enum class Kind { click, double_click, enter, move, leave };
  enum class Button { left, right, middle };
  enum class ButtonState { up, down };

  Kind kind = Kind::click;
  Button button = Button::left;
  ButtonState state = ButtonState::up;
};

// A built tray icon. The public operations run on the main thread; a backend makes a caller on
// another thread wait for them.
class TrayIcon {
 public:
  explicit TrayIcon(std::string id) : id_{std::move(id)} {}
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  virtual ~TrayIcon() = default;

  const std::string& id() const { return id_; }
  TrayResult set_visible(bool visible) { return set_visible_impl(visible); }
  TrayResult set_tooltip(const std::string& text) { return set_tooltip_impl(text); }
  // No image clears the icon.
  TrayResult set_icon(std::optional<Image> image) { return set_icon_impl(std::move(image)); }

 protected:
  virtual TrayResult set_visible_impl(bool visible) = 0;
  virtual TrayResult set_tooltip_impl(const std::string& text) = 0;
  virtual TrayResult set_icon_impl(std::optional<Image> image) = 0;

 private:
  std::string id_;
};

// Everything a backend needs to build one tray icon. The handlers run on the main thread.
struct TrayIconConfig {
  std::string id;
  std::optional<std::string> tooltip;
  std::optional<Menu> menu;
  std::optional<Image> icon;
  bool icon_as_template = false;
  bool menu_on_left_click = true;
  std::function<void(const MenuEvent&)> on_menu_event;
  std::function<void(const TrayIconEvent&)> on_icon_event;
};

using MenuEventHandler = std::function<void(const AppHandle&, const MenuEvent&)>;
using TrayIconEventHandler = std::function<void(const AppHandle&, const TrayIconEvent&)>;

// What the watch of the desktop's tray host has heard: a host answers, or why none does.
using TrayHostAnswer = std::expected<void, std::string>;
using TrayHostAnswerHandler = std::function<void(const AppHandle&, const TrayHostAnswer&)>;

// Follows the desktop's tray host without ever waiting for it. `on_answer` runs on the main
// thread with the first answer, and again each time the answer turns: a host starts answering,
// or stops. Call once, on the main thread.
void watch_tray_host(const AppHandle& app, TrayHostAnswerHandler on_answer);
// Whether a tray host answers now, as last heard; false before the first answer. Never waits.
bool tray_host_present(const AppHandle& app);

// Creates a menu item on the application's backend.
std::expected<std::shared_ptr<MenuItem>, std::string> new_menu_item(const AppHandle& app, MenuItemOptions options);

// Collects a tray icon's settings; `build` asks the application's backend for the icon.
class TrayIconBuilder {
 public:
  explicit TrayIconBuilder(std::string id) { config_.id = std::move(id); }

  TrayIconBuilder& tooltip(std::string text);
  TrayIconBuilder& menu(Menu menu);
  TrayIconBuilder& icon(Image image);
  TrayIconBuilder& icon_as_template(bool on);
  TrayIconBuilder& menu_on_left_click(bool on);
  TrayIconBuilder& on_menu_event(MenuEventHandler handler);
  TrayIconBuilder& on_tray_icon_event(TrayIconEventHandler handler);

  const TrayIconConfig& config() const { return config_; }

  // The handlers hold the application weakly: the icon lives in the application's own state.
  std::expected<std::shared_ptr<TrayIcon>, std::string> build(const AppHandle& app) &&;

 private:
  TrayIconConfig config_;
  MenuEventHandler menu_handler_;
  TrayIconEventHandler icon_handler_;
};

}  // namespace morvendel::framework
