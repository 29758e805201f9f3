#include "framework/plugins/updater/settings.hpp"

namespace morvendel::framework::updater {
namespace {

std::unexpected<std::string> invalid(std::string_view why) {
  return std::unexpected{"the updater is not configured: " + std::string{why}};
}

}  // namespace

std::expected<UpdaterSettings, std::string> read_updater_settings(const nlohmann::json& plugin_settings,
                                                                  TransportPolicy policy) {
  if (!plugin_settings.is_object() || !plugin_settings.contains("updater")) return invalid("no updater settings");
  const auto& entry = plugin_settings["updater"];
  if (!entry.is_object()) return invalid("the settings are not an object");

  UpdaterSettings settings;
  auto endpoints = entry.find("endpoints");
  if (endpoints == entry.end() || !endpoints->is_array() || endpoints->empty()) return invalid("no endpoints");
  for (const auto& endpoint : *endpoints) {
    if (!endpoint.is_string()) return invalid("an endpoint is not a text");
    auto url = endpoint.get<std::string>();
    if (auto allowed = check_update_url(url, policy); !allowed) return invalid(allowed.error());
    settings.endpoints.push_back(std::move(url));
  }

  auto pubkey = entry.find("pubkey");
  if (pubkey == entry.end() || !pubkey->is_string()) return invalid("no pubkey");
  settings.pubkey = pubkey->get<std::string>();
  auto key = decode_public_key(settings.pubkey);
  if (!key) return invalid(key.error());
  settings.public_key = *key;

  // The passive mode shows the installer's progress and asks nothing; it is the only mode offered.
  std::string install_mode = "passive";
  if (auto windows = entry.find("windows"); windows != entry.end() && windows->contains("installMode")) {
    const auto& mode = (*windows)["installMode"];
    install_mode = mode.is_string() ? mode.get<std::string>() : std::string{};
  }
  if (install_mode != "passive") return invalid("unsupported install mode \"" + install_mode + "\"");
  settings.installer_arguments = {"--passive"};
  return settings;
}

}  // namespace morvendel::framework::updater
