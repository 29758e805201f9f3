#include "framework/platform/tray.hpp"

#include "framework/app/app.hpp"

namespace morvendel::framework {

std::expected<std::shared_ptr<MenuItem>, std::string> new_menu_item(const AppHandle& app, MenuItemOptions options) {
  return app.backend().create_menu_item(options);
}

void watch_tray_host(const AppHandle& app, TrayHostAnswerHandler on_answer) {
  app.backend().watch_tray_host([weak = app.downgrade(), handler = std::move(on_answer)](const TrayHostAnswer& answer) {
    if (auto strong = weak.lock()) handler(*strong, answer);
  });
}

bool tray_host_present(const AppHandle& app) { return app.backend().tray_host_present(); }

TrayIconBuilder& TrayIconBuilder::tooltip(std::string text) {
  config_.tooltip = std::move(text);
  return *this;
}

TrayIconBuilder& TrayIconBuilder::menu(Menu menu) {
  config_.menu = std::move(menu);
  return *this;
}

TrayIconBuilder& TrayIconBuilder::icon(Image image) {
  config_.icon = std::move(image);
  return *this;
}

TrayIconBuilder& TrayIconBuilder::icon_as_template(bool on) {
  config_.icon_as_template = on;
  return *this;
}

TrayIconBuilder& TrayIconBuilder::menu_on_left_click(bool on) {
  config_.menu_on_left_click = on;
  return *this;
}

TrayIconBuilder& TrayIconBuilder::on_menu_event(MenuEventHandler handler) {
  menu_handler_ = std::move(handler);
  return *this;
}

TrayIconBuilder& TrayIconBuilder::on_tray_icon_event(TrayIconEventHandler handler) {
  icon_handler_ = std::move(handler);
  return *this;
}

std::expected<std::shared_ptr<TrayIcon>, std::string> TrayIconBuilder::build(const AppHandle& app) && {
  auto weak = app.downgrade();
  if (menu_handler_) {
    config_.on_menu_event = [weak, handler = std::move(menu_handler_)](const MenuEvent& event) {
      if (auto strong = weak.lock()) handler(*strong, event);
    };
  }
  if (icon_handler_) {
    config_.on_icon_event = [weak, handler = std::move(icon_handler_)](const TrayIconEvent& event) {
      if (auto strong = weak.lock()) handler(*strong, event);
    };
  }
  return app.backend().create_tray_icon(std::move(config_));
}

}  // namespace morvendel::framework
