#pragma once
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/app/app.hpp"
#include "framework/platform/image.hpp"
#include "framework/platform/tray.hpp"
#include "shell/state.hpp"

namespace morvendel::shell {

inline constexpr std::string_view tray_id = "morvendel";
inline constexpr std::string_view tray_tooltip = "Morvendel";

// "<name> · in the realm", or "Not in the realm" without a name.
std::string status_text(std::optional<std::string_view> name);
// The in-realm or the out-of-realm picture, decoded; nothing when it does not decode.
std::optional<framework::Image> tray_icon_image(bool in_realm);

framework::TrayIconBuilder new_tray_builder();
void tray_builder_tooltip(framework::TrayIconBuilder& builder);

void on_tray_menu_event(const framework::AppHandle& app, const framework::MenuEvent& event);
void on_tray_icon_event(const framework::AppHandle& app, const framework::TrayIconEvent& event);

// The menu (show, status, a separator, quit) and the icon, hidden until told otherwise.
std::expected<TrayHandles, std::string> build_tray(const framework::AppHandle& app);

// The page's report of the character in the realm: `name` is a text, or null when there is none.
void tray_status(const framework::AppHandle& app, const nlohmann::json& name);

// What the watch of the desktop's tray host heard. A host that answers gets the tray if there is
// none yet, showing the keep-playing choice and the page's last status. While there is no tray,
// the first absence or failed build is written to stderr as "No tray icon: <reason>", once.
void on_tray_host_answer(const framework::AppHandle& app, const framework::TrayHostAnswer& answer);
// Whether a hidden window could be brought back from the tray: the icon is built and a tray
// host answers now.
bool tray_in_reach(const framework::AppHandle& app);

}  // namespace morvendel::shell
