#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/channel/capability.hpp"

namespace morvendel::context::permissions {

// One permission of a plugin's manifest: the commands it allows and denies, and for the link
// opener the URL patterns it adds to the scope.
struct Permission {
  std::string identifier;
  std::vector<std::string> allow;
  std::vector<std::string> deny;
  std::vector<std::string> url_scope;
};

// What a plugin offers: its permissions and the set that its `default` permission stands for.
struct Manifest {
  std::string identifier;  // "core:app", "opener", ...
  std::vector<std::string> default_set;
  std::vector<Permission> permissions;  // sorted by identifier
};

// What a window's page may call: references to manifests' permissions, such as "core:default".
struct CapabilityFile {
  std::string identifier;
  std::vector<std::string> windows;
  bool local = true;
  std::vector<std::string> permissions;
};

std::expected<Manifest, std::string> parse_manifest(const nlohmann::json& document);
std::expected<CapabilityFile, std::string> parse_capability(const nlohmann::json& document);

// Every command of the plugin has exactly its `allow-` and `deny-` permission (the command's
// name with underscores turned into hyphens), and any further permission allows no command
// and only carries a scope.
std::expected<void, std::string> check_naming_rule(const Manifest& manifest);

// The commands that a permission list's check works with: "plugin:<plugin>|<command>", where
// the plugin is the manifest identifier without its "core:" prefix.
std::expected<framework::ResolvedCapability, std::string> resolve(const std::vector<Manifest>& manifests,
                                                                  const CapabilityFile& capability);

// Reads `<folder>/manifests/*.json` and `<folder>/capabilities/main.json`, checks the manifests
// and resolves the capability.
std::expected<framework::ResolvedCapability, std::string> resolve_folder(const std::filesystem::path& folder);

}  // namespace morvendel::context::permissions
