#include "framework/headless/headless_tray.hpp"

namespace morvendel::framework::headless {
namespace {

TrayResult failed() { return std::unexpected{std::string{"tray operation failed"}}; }

}  // namespace

std::string HeadlessMenuItem::text() const {
  std::lock_guard lock{mutex_};
  return text_;
}

void HeadlessMenuItem::fail_operations(bool fail) {
  std::lock_guard lock{mutex_};
  fail_ = fail;
}

TrayResult HeadlessMenuItem::set_text_impl(const std::string& text) {
  std::lock_guard lock{mutex_};
  if (fail_) return failed();
  text_ = text;
  return {};
}

HeadlessTrayIcon::HeadlessTrayIcon(TrayIconConfig config)
    : TrayIcon{config.id}, config_{std::move(config)}, tooltip_{config_.tooltip}, icon_{config_.icon} {}

bool HeadlessTrayIcon::visible() const {
  std::lock_guard lock{mutex_};
  return visible_;
}

std::optional<std::string> HeadlessTrayIcon::tooltip() const {
  std::lock_guard lock{mutex_};
  return tooltip_;
}

std::optional<Image> HeadlessTrayIcon::icon() const {
  std::lock_guard lock{mutex_};
  return icon_;
}

int HeadlessTrayIcon::visibility_changes() const {
  std::lock_guard lock{mutex_};
  return visibility_changes_;
}

void HeadlessTrayIcon::fail_operations(bool fail) {
  std::lock_guard lock{mutex_};
  fail_ = fail;
}

TrayResult HeadlessTrayIcon::outcome() const { return fail_ ? failed() : TrayResult{}; }

TrayResult HeadlessTrayIcon::set_visible_impl(bool visible) {
  std::lock_guard lock{mutex_};
  ++visibility_changes_;
  if (fail_) return failed();
  visible_ = visible;
  return {};
}

TrayResult HeadlessTrayIcon::set_tooltip_impl(const std::string& text) {
  std::lock_guard lock{mutex_};
  if (fail_) return failed();
  tooltip_ = text;
  return {};
}

TrayResult HeadlessTrayIcon::set_icon_impl(std::optional<Image> image) {
  std::lock_guard lock{mutex_};
  if (fail_) return failed();
  icon_ = std::move(image);
  return {};
}

std::vector<std::optional<const HeadlessMenuItem*>> HeadlessTrayIcon::menu_items() const {
  std::vector<std::optional<const HeadlessMenuItem*>> items;
  if (!config_.menu) return items;
  for (const auto& entry : config_.menu->entries) {
    if (const auto* item = std::get_if<std::shared_ptr<MenuItem>>(&entry)) {
      items.emplace_back(static_cast<const HeadlessMenuItem*>(item->get()));
    } else {
      items.emplace_back(std::nullopt);
    }
  }
  return items;
}

bool HeadlessTrayIcon::choose(const std::string& id) {
  for (const auto& item : menu_items()) {
    if (item && (*item)->id() == id && (*item)->enabled()) {
      if (config_.on_menu_event) config_.on_menu_event(MenuEvent{id});
      return static_cast<bool>(config_.on_menu_event);
    }
  }
  return false;
}

void HeadlessTrayIcon::pointer(const TrayIconEvent& event) {
  using enum TrayIconEvent::Button;
  const bool released = event.kind == TrayIconEvent::Kind::click && event.state == TrayIconEvent::ButtonState::up;
  if (released && (event.button == right || (event.button == left && config_.menu_on_left_click))) {
    std::lock_guard lock{mutex_};
    ++menu_openings_;
  }
  if (config_.on_icon_event) config_.on_icon_event(event);
}

int HeadlessTrayIcon::menu_openings() const {
  std::lock_guard lock{mutex_};
  return menu_openings_;
}

}  // namespace morvendel::framework::headless
