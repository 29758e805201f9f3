#include "context/permissions/resolver.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace morvendel::context::permissions {
namespace {

using Error = std::unexpected<std::string>;

bool is_name(std::string_view text, std::string_view extra) {
  if (text.empty()) return false;
  return std::ranges::all_of(text, [&](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || extra.find(c) != std::string_view::npos;
  });
}

std::expected<std::vector<std::string>, std::string> string_list(const nlohmann::json& value, std::string_view what) {
  if (!value.is_array()) return Error{std::string{what} + " is not a list"};
  std::vector<std::string> list;
  for (const auto& item : value) {
    if (!item.is_string()) return Error{std::string{what} + " holds a value that is not a text"};
    list.push_back(item.get<std::string>());
  }
  return list;
}

std::expected<std::vector<std::string>, std::string> command_list(const nlohmann::json& value, std::string_view what) {
  auto list = string_list(value, what);
  if (!list) return list;
  for (const auto& command : *list) {
    if (!is_name(command, "_")) return Error{std::string{what} + " names an invalid command \"" + command + "\""};
  }
  return list;
}

std::expected<Permission, std::string> parse_permission(const nlohmann::json& value, std::string_view manifest) {
  if (!value.is_object() || !value.contains("identifier") || !value["identifier"].is_string()) {
    return Error{std::string{manifest} + ": a permission without an identifier"};
  }
  Permission permission;
  permission.identifier = value["identifier"].get<std::string>();
  std::string where = std::string{manifest} + ":" + permission.identifier;
  if (!is_name(permission.identifier, "-")) return Error{where + ": invalid identifier"};
  if (!value.contains("commands") || !value["commands"].is_object()) return Error{where + ": no commands"};
  const auto& commands = value["commands"];
  auto allow = command_list(commands.value("allow", nlohmann::json::array()), where + " allow");
  if (!allow) return Error{allow.error()};
  auto deny = command_list(commands.value("deny", nlohmann::json::array()), where + " deny");
  if (!deny) return Error{deny.error()};
  permission.allow = std::move(*allow);
  permission.deny = std::move(*deny);
  if (value.contains("scope")) {
    const auto& scope = value["scope"];
    if (!scope.is_object() || !scope.contains("allow") || !scope["allow"].is_array()) {
      return Error{where + ": a scope without an allow list"};
    }
    for (const auto& entry : scope["allow"]) {
      if (!entry.is_object() || entry.size() != 1 || !entry.contains("url") || !entry["url"].is_string()) {
        return Error{where + ": a scope entry that is not {\"url\": <pattern>}"};
      }
      permission.url_scope.push_back(entry["url"].get<std::string>());
    }
  }
  return permission;
}

std::string permission_name_for(std::string_view prefix, std::string_view command) {
  std::string name{prefix};
  for (char c : command) name += c == '_' ? '-' : c;
  return name;
}

// "core:window:default" → {"core:window", "default"}; "default" inside `manifest` → {manifest, "default"}.
std::pair<std::string, std::string> split_reference(std::string_view reference, std::string_view manifest) {
  auto colon = reference.rfind(':');
  if (colon == std::string_view::npos) return {std::string{manifest}, std::string{reference}};
  return {std::string{reference.substr(0, colon)}, std::string{reference.substr(colon + 1)}};
}

std::string plugin_of(std::string_view manifest) {
  constexpr std::string_view core_prefix = "core:";
  if (manifest.starts_with(core_prefix)) return std::string{manifest.substr(core_prefix.size())};
  return std::string{manifest};
}

class Resolution {
 public:
  explicit Resolution(const std::vector<Manifest>& manifests) {
    for (const auto& manifest : manifests) by_identifier_.emplace(manifest.identifier, &manifest);
  }

  std::expected<void, std::string> add(std::string_view reference, std::string_view within, int depth = 0) {
    if (depth > 8) return Error{"default sets nest too deeply at " + std::string{reference}};
    auto [manifest_id, permission_id] = split_reference(reference, within);
    auto found = by_identifier_.find(manifest_id);
    if (found == by_identifier_.end()) return Error{"unknown plugin in " + std::string{reference}};
    const Manifest& manifest = *found->second;
    if (permission_id == "default") {
      for (const auto& entry : manifest.default_set) {
        if (auto added = add(entry, manifest.identifier, depth + 1); !added) return added;
      }
      return {};
    }
    auto permission = std::ranges::find(manifest.permissions, permission_id, &Permission::identifier);
    if (permission == manifest.permissions.end()) {
      return Error{"unknown permission " + manifest.identifier + ":" + permission_id};
    }
    auto plugin = plugin_of(manifest.identifier);
    for (const auto& command : permission->allow) allowed_.insert("plugin:" + plugin + "|" + command);
    for (const auto& command : permission->deny) denied_.insert("plugin:" + plugin + "|" + command);
    if (!permission->url_scope.empty()) {
      if (manifest.identifier != "opener") return Error{"a URL scope outside the link opener: " + manifest.identifier};
      for (const auto& pattern : permission->url_scope) {
        if (std::ranges::find(url_scope_, pattern) == url_scope_.end()) url_scope_.push_back(pattern);
      }
    }
    return {};
  }

  framework::ResolvedCapability result(const CapabilityFile& capability) && {
    framework::ResolvedCapability resolved;
    resolved.identifier = capability.identifier;
    resolved.windows = capability.windows;
    resolved.local = capability.local;
    // A command that some permission denies stays denied whatever else allows it.
    for (const auto& command : allowed_) {
      if (!denied_.contains(command)) resolved.allowed_commands.insert(command);
    }
    resolved.denied_commands = std::move(denied_);
    resolved.opener_url_scope = std::move(url_scope_);
    return resolved;
  }

 private:
  std::map<std::string, const Manifest*, std::less<>> by_identifier_;
  std::set<std::string> allowed_, denied_;
  std::vector<std::string> url_scope_;
};

std::expected<nlohmann::json, std::string> read_json(const std::filesystem::path& path) {
  std::ifstream file{path};
  if (!file) return Error{"cannot read " + path.string()};
  auto document = nlohmann::json::parse(file, nullptr, false);
  if (document.is_discarded()) return Error{path.string() + " is not JSON"};
  return document;
}

}  // namespace

std::expected<Manifest, std::string> parse_manifest(const nlohmann::json& document) {
  if (!document.is_object() || !document.contains("identifier") || !document["identifier"].is_string()) {
    return Error{"a manifest without an identifier"};
  }
  Manifest manifest;
  manifest.identifier = document["identifier"].get<std::string>();
  if (!is_name(manifest.identifier, "-:")) return Error{"invalid manifest identifier " + manifest.identifier};
  auto default_set = string_list(document.value("default", nlohmann::json::array()), manifest.identifier + " default");
  if (!default_set) return Error{default_set.error()};
  manifest.default_set = std::move(*default_set);
  if (!document.contains("permissions") || !document["permissions"].is_array()) {
    return Error{manifest.identifier + ": no permission list"};
  }
  for (const auto& value : document["permissions"]) {
    auto permission = parse_permission(value, manifest.identifier);
    if (!permission) return Error{permission.error()};
    if (!manifest.permissions.empty() && manifest.permissions.back().identifier >= permission->identifier) {
      return Error{manifest.identifier + ": permissions out of alphabetical order at " + permission->identifier};
    }
    manifest.permissions.push_back(std::move(*permission));
  }
  return manifest;
}

std::expected<CapabilityFile, std::string> parse_capability(const nlohmann::json& document) {
  if (!document.is_object() || !document.contains("identifier") || !document["identifier"].is_string()) {
    return Error{"a capability without an identifier"};
  }
  CapabilityFile capability;
  capability.identifier = document["identifier"].get<std::string>();
  auto windows = string_list(document.value("windows", nlohmann::json::array()), "capability windows");
  if (!windows) return Error{windows.error()};
  auto permissions = string_list(document.value("permissions", nlohmann::json::array()), "capability permissions");
  if (!permissions) return Error{permissions.error()};
  if (!document.value("local", nlohmann::json(false)).is_boolean()) return Error{"capability local is not a boolean"};
  capability.windows = std::move(*windows);
  capability.permissions = std::move(*permissions);
  capability.local = document.value("local", false);
  return capability;
}

std::expected<void, std::string> check_naming_rule(const Manifest& manifest) {
  std::set<std::string> commands;
  for (const auto& permission : manifest.permissions) {
    commands.insert(permission.allow.begin(), permission.allow.end());
    commands.insert(permission.deny.begin(), permission.deny.end());
  }
  std::set<std::string> expected;
  for (const auto& command : commands) {
    auto allow = permission_name_for("allow-", command);
    auto deny = permission_name_for("deny-", command);
    auto find = [&](const std::string& name) { return std::ranges::find(manifest.permissions, name, &Permission::identifier); };
    auto allow_permission = find(allow);
    if (allow_permission == manifest.permissions.end() || allow_permission->allow != std::vector{command} ||
        !allow_permission->deny.empty()) {
      return Error{manifest.identifier + ": " + allow + " must allow " + command + " alone"};
    }
    auto deny_permission = find(deny);
    if (deny_permission == manifest.permissions.end() || deny_permission->deny != std::vector{command} ||
        !deny_permission->allow.empty()) {
      return Error{manifest.identifier + ": " + deny + " must deny " + command + " alone"};
    }
    expected.insert(allow);
    expected.insert(deny);
  }
  for (const auto& permission : manifest.permissions) {
    if (expected.contains(permission.identifier)) continue;
    if (!permission.allow.empty() || !permission.deny.empty() || permission.url_scope.empty()) {
      return Error{manifest.identifier + ": " + permission.identifier + " is not one of a command's two permissions"};
    }
  }
  return {};
}

std::expected<framework::ResolvedCapability, std::string> resolve(const std::vector<Manifest>& manifests,
                                                                  const CapabilityFile& capability) {
  Resolution resolution{manifests};
  for (const auto& reference : capability.permissions) {
    if (reference.find(':') == std::string::npos) return Error{"a capability permission names no plugin: " + reference};
    if (auto added = resolution.add(reference, ""); !added) return Error{added.error()};
  }
  return std::move(resolution).result(capability);
}

std::expected<framework::ResolvedCapability, std::string> resolve_folder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator{folder / "manifests", error}) {
    if (entry.path().extension() == ".json") paths.push_back(entry.path());
  }
  if (error) return Error{"cannot list " + (folder / "manifests").string() + ": " + error.message()};
  std::ranges::sort(paths);
  std::vector<Manifest> manifests;
  for (const auto& path : paths) {
    auto document = read_json(path);
    if (!document) return Error{document.error()};
    auto manifest = parse_manifest(*document);
    if (!manifest) return Error{path.filename().string() + ": " + manifest.error()};
    if (auto checked = check_naming_rule(*manifest); !checked) return Error{checked.error()};
    if (std::ranges::find(manifests, manifest->identifier, &Manifest::identifier) != manifests.end()) {
      return Error{"two manifests for " + manifest->identifier};
    }
    manifests.push_back(std::move(*manifest));
  }
  auto document = read_json(folder / "capabilities" / "main.json");
  if (!document) return Error{document.error()};
  auto capability = parse_capability(*document);
  if (!capability) return Error{capability.error()};
  return resolve(manifests, *capability);
}

}  // namespace morvendel::context::permissions
