#include "shell/tray.hpp"

#include <cstdio>
#include <mutex>
#include <utility>

#include "context/window_icon.hpp"
#include "shell/commands/vault_rules.hpp"
#include "shell/leaving.hpp"
#include "shell/main_window.hpp"
#include "shell/tray_in_realm_png.hpp"
#include "shell/tray_out_of_realm_png.hpp"
#include "shell/white_space.hpp"

namespace morvendel::shell {
namespace {

constexpr std::string_view show_item_id = "show";
constexpr std::string_view status_item_id = "status";
constexpr std::string_view quit_item_id = "quit";

// A name worth showing: trimmed, not empty, and a valid display name.
std::optional<std::string> name_to_show(const nlohmann::json& name) {
  if (!name.is_string()) return std::nullopt;
  auto trimmed = trim_white_space(name.get_ref<const std::string&>());
  if (trimmed.empty() || !is_valid_display_name(trimmed)) return std::nullopt;
  return std::string{trimmed};
}

// Shows a status in the menu, the tooltip and the picture.
void show_status(const TrayHandles& tray, const std::optional<std::string>& shown) {
  auto text = status_text(shown ? std::optional<std::string_view>{*shown} : std::nullopt);
  (void)tray.status_item->set_text(text);
  (void)tray.icon->set_tooltip(std::string{tray_tooltip} + " \u2014 " + text);
  (void)tray.icon->set_icon(tray_icon_image(shown.has_value()));
}

}  // namespace

std::string status_text(std::optional<std::string_view> name) {
  if (!name) return "Not in the realm";
  return std::string{*name} + " \u00B7 in the realm";
}

std::optional<framework::Image> tray_icon_image(bool in_realm) {
  if (in_realm) return context::decode_png(tray_in_realm_png);
  return context::decode_png(tray_out_of_realm_png);
}

framework::TrayIconBuilder new_tray_builder() { return framework::TrayIconBuilder{std::string{tray_id}}; }

void tray_builder_tooltip(framework::TrayIconBuilder& builder) { builder.tooltip(std::string{tray_tooltip}); }

void on_tray_menu_event(const framework::AppHandle& app, const framework::MenuEvent& event) {
  if (event.id == show_item_id) {
    show_main_window(app);
  } else if (event.id == quit_item_id) {
    start_leaving(app);
  }
}

void on_tray_icon_event(const framework::AppHandle& app, const framework::TrayIconEvent& event) {
  using Event = framework::TrayIconEvent;
  if (event.kind == Event::Kind::click && event.button == Event::Button::left &&
      event.state == Event::ButtonState::up) {
    show_main_window(app);
  }
}

std::expected<TrayHandles, std::string> build_tray(const framework::AppHandle& app) {
  auto show = framework::new_menu_item(app, {.id = std::string{show_item_id}, .text = "Show Morvendel", .enabled = true});
  if (!show) return std::unexpected{show.error()};
  auto status = framework::new_menu_item(
      app, {.id = std::string{status_item_id}, .text = status_text(std::nullopt), .enabled = false});
  if (!status) return std::unexpected{status.error()};
  auto quit =
      framework::new_menu_item(
      app, {.id = std::string{quit_item_id}, .text = "Quit Morvendel (leaves the realm)", .enabled = true});
  if (!quit) return std::unexpected{quit.error()};
  framework::Menu menu{{*show, *status, framework::MenuSeparator{}, *quit}};

  auto builder = new_tray_builder();
  tray_builder_tooltip(builder);
  builder.icon_as_template(false)
      .menu(std::move(menu))
      .menu_on_left_click(false)
      .on_menu_event(on_tray_menu_event)
      .on_tray_icon_event(on_tray_icon_event);
  if (auto image = tray_icon_image(false)) builder.icon(std::move(*image));
  auto icon = std::move(builder).build(app);
  if (!icon) return std::unexpected{icon.error()};
  return TrayHandles{.status_item = std::move(*status), .icon = std::move(*icon)};
}

void tray_status(const framework::AppHandle& app, const nlohmann::json& name) {
  auto shown = name_to_show(name);
  auto& background = background_state(app);
  std::lock_guard lock{background.tray_mutex};
  background.reported_status = shown;
  if (background.tray) show_status(*background.tray, shown);
}

void on_tray_host_answer(const framework::AppHandle& app, const framework::TrayHostAnswer& answer) {
  auto& background = background_state(app);
  std::lock_guard lock{background.tray_mutex};
  // A built icon stays while a host is away, and registers with a new host by itself.
  if (background.tray) return;
  auto tray = answer ? build_tray(app) : std::unexpected{answer.error()};
  if (!tray) {
    // The program runs on without a tray; a close minimises the window meanwhile.
    if (!std::exchange(background.no_tray_reported, true)) {
      std::fprintf(stderr, "No tray icon: %s\n", tray.error().c_str());
    }
    return;
  }
  (void)tray->icon->set_visible(background.keep_playing.load());
  if (background.reported_status) show_status(*tray, *background.reported_status);
  background.tray = std::move(*tray);
}

bool tray_in_reach(const framework::AppHandle& app) {
  auto& background = background_state(app);
  std::lock_guard lock{background.tray_mutex};
  return background.tray.has_value() && framework::tray_host_present(app);
}

}  // namespace morvendel::shell
