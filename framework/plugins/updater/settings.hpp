#pragma once
#include <expected>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/plugins/updater/minisign.hpp"
#include "framework/plugins/updater/transport_policy.hpp"

namespace morvendel::framework::updater {

// The updater's entry of the context's plugin settings:
//   {"endpoints": ["https://…/latest.json"], "pubkey": "<base64 of a minisign public key file>",
//    "windows": {"installMode": "passive"}}
struct UpdaterSettings {
  std::vector<std::string> endpoints;  // tried in order until one answers a valid manifest
  std::string pubkey;                  // as configured, base64
  PublicKey public_key;                // decoded from `pubkey`
  std::vector<std::string> installer_arguments;  // from the install mode
};

std::expected<UpdaterSettings, std::string> read_updater_settings(const nlohmann::json& plugin_settings,
                                                                  TransportPolicy policy);

}  // namespace morvendel::framework::updater
