#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "context/permissions/resolved_capability.hpp"
#include "context/permissions/resolver.hpp"

namespace morvendel::context::permissions {
namespace {

const std::filesystem::path permissions_folder{MORVENDEL_PERMISSIONS_DIR};

// The commands the page may call, by plugin, exactly as the list is meant to resolve.
const std::map<std::string, std::vector<std::string>> expected_allowed = {
    {"app",
     {"bundle_type", "framework_version", "identifier", "name", "register_listener", "remove_listener",
      "supports_multiple_windows", "version"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
      "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp", "set_as_window_menu",
      "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text", "text"}},
    {"opener", {"open_url"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"process", {"exit", "restart"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"updater", {"check", "download", "download_and_install", "install"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window",
     {"get_all_windows",     "scale_factor",     "inner_position",           "outer_position",
      "inner_size",          "outer_size",       "is_fullscreen",            "is_minimized",
      "is_maximized",        "is_focused",       "is_decorated",             "is_resizable",
      "is_maximizable",      "is_minimizable",   "is_closable",              "is_visible",
      "is_enabled",          "title",            "current_monitor",          "primary_monitor",
      "monitor_from_point",  "available_monitors", "cursor_position",        "theme",
      "is_always_on_top",    "activity_name",    "scene_identifier",         "internal_toggle_maximize",
      "request_user_attention"}},
};

const std::map<std::string, std::size_t> expected_counts = {
    {"app", 8},  {"event", 4},     {"image", 5}, {"menu", 22},    {"opener", 1},  {"path", 8},
    {"process", 2}, {"resources", 1}, {"tray", 12}, {"updater", 4}, {"webview", 4}, {"window", 29},
};

std::set<std::string> expected_command_set() {
  std::set<std::string> commands;
  for (const auto& [plugin, names] : expected_allowed) {
    for (const auto& name : names) commands.insert("plugin:" + plugin + "|" + name);
  }
  return commands;
}

std::map<std::string, std::size_t> counts_by_plugin(const std::set<std::string>& commands) {
  std::map<std::string, std::size_t> counts;
  for (const auto& command : commands) {
    auto plugin = command.substr(7, command.find('|') - 7);
    ++counts[plugin];
  }
  return counts;
}

void expect_specified_capability(const framework::ResolvedCapability& capability) {
  EXPECT_EQ(capability.allowed_commands, expected_command_set());
  EXPECT_EQ(capability.allowed_commands.size(), 100u);
  EXPECT_EQ(counts_by_plugin(capability.allowed_commands), expected_counts);
  EXPECT_TRUE(capability.denied_commands.empty());
  EXPECT_EQ(capability.windows, std::vector<std::string>{"main"});
  EXPECT_TRUE(capability.local);
  EXPECT_EQ(capability.opener_url_scope, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
}

TEST(PermissionList, ManifestsResolveToExactlyTheSpecifiedCapability) {
  auto capability = resolve_folder(permissions_folder);
  ASSERT_TRUE(capability.has_value()) << capability.error();
  expect_specified_capability(*capability);
}

TEST(PermissionList, CompiledInCapabilityIsTheResolvedOne) { expect_specified_capability(resolved_capability()); }

TEST(PermissionList, CommandsLeftOutAreNotAllowed) {
  auto capability = resolved_capability();
  for (const auto* command : {"plugin:window|close", "plugin:window|set_title", "plugin:window|create",
                              "plugin:window|set_size", "plugin:window|hide", "plugin:opener|reveal_item_in_dir",
                              "plugin:opener|open_path", "plugin:webview|create_webview", "plugin:app|exit",
                              "plugin:app|app_hide"}) {
    EXPECT_FALSE(capability.allowed_commands.contains(command)) << command;
  }
}

nlohmann::json read(const std::filesystem::path& path) {
  std::ifstream file{path};
  return nlohmann::json::parse(file);
}

TEST(PermissionList, ManifestsOfferEveryCommandOfEachPlugin) {
  const std::map<std::string, std::size_t> commands_per_manifest = {
      {"core", 0},       {"core:app", 16},     {"core:event", 4},    {"core:image", 5},
      {"core:menu", 22}, {"core:path", 8},     {"core:resources", 1}, {"core:tray", 12},
      {"core:webview", 18}, {"core:window", 79}, {"opener", 3},       {"process", 2},
      {"updater", 4},
  };
  std::map<std::string, std::size_t> found;
  for (const auto& entry : std::filesystem::directory_iterator{permissions_folder / "manifests"}) {
    auto manifest = parse_manifest(read(entry.path()));
    ASSERT_TRUE(manifest.has_value()) << entry.path() << ": " << manifest.error();
    EXPECT_TRUE(check_naming_rule(*manifest).has_value()) << manifest->identifier;
    std::set<std::string> commands;
    for (const auto& permission : manifest->permissions) commands.insert(permission.allow.begin(), permission.allow.end());
    found[manifest->identifier] = commands.size();
    // Two permissions per command, plus the opener's scope permission.
    EXPECT_EQ(manifest->permissions.size(), 2 * commands.size() + (manifest->identifier == "opener" ? 1 : 0))
        << manifest->identifier;
  }
  EXPECT_EQ(found, commands_per_manifest);
}

TEST(PermissionList, DefaultSetsThatTheCapabilityDoesNotTakeWhole) {
  auto opener = parse_manifest(read(permissions_folder / "manifests" / "opener.json"));
  ASSERT_TRUE(opener.has_value());
  // The opener offers revealing a file by default; the capability takes open_url alone.
  EXPECT_EQ(opener->default_set,
            (std::vector<std::string>{"allow-open-url", "allow-reveal-item-in-dir", "allow-default-urls"}));
  auto core = parse_manifest(read(permissions_folder / "manifests" / "core.json"));
  ASSERT_TRUE(core.has_value());
  EXPECT_EQ(core->default_set,
            (std::vector<std::string>{"core:path:default", "core:event:default", "core:window:default",
                                      "core:webview:default", "core:app:default", "core:image:default",
                                      "core:resources:default", "core:menu:default", "core:tray:default"}));
}

// Small manifests for the resolver's own rules.
Manifest manifest_of(const char* json) {
  auto manifest = parse_manifest(nlohmann::json::parse(json));
  EXPECT_TRUE(manifest.has_value()) << manifest.error();
  return manifest.value_or(Manifest{});
}

constexpr const char* pair_manifest = R"({"identifier": "core:demo", "default": ["allow-go-on"], "permissions": [
  {"identifier": "allow-go-on", "commands": {"allow": ["go_on"], "deny": []}},
  {"identifier": "allow-stop", "commands": {"allow": ["stop"], "deny": []}},
  {"identifier": "deny-go-on", "commands": {"allow": [], "deny": ["go_on"]}},
  {"identifier": "deny-stop", "commands": {"allow": [], "deny": ["stop"]}}]})";

TEST(PermissionResolver, NamingRuleViolationsAreFound) {
  struct Case {
    const char* what;
    const char* json;
  };
  const Case cases[] = {
      {"a missing deny permission", R"({"identifier": "x", "permissions": [
         {"identifier": "allow-go", "commands": {"allow": ["go"], "deny": []}}]})"},
      {"an allow permission that allows two commands", R"({"identifier": "x", "permissions": [
         {"identifier": "allow-go", "commands": {"allow": ["go", "stop"], "deny": []}},
         {"identifier": "allow-stop", "commands": {"allow": ["stop"], "deny": []}},
         {"identifier": "deny-go", "commands": {"allow": [], "deny": ["go"]}},
         {"identifier": "deny-stop", "commands": {"allow": [], "deny": ["stop"]}}]})"},
      {"a deny permission under another name", R"({"identifier": "x", "permissions": [
         {"identifier": "allow-go-on", "commands": {"allow": ["go_on"], "deny": []}},
         {"identifier": "deny-goon", "commands": {"allow": [], "deny": ["go_on"]}}]})"},
      {"an extra permission without a scope", R"({"identifier": "x", "permissions": [
         {"identifier": "allow-everything", "commands": {"allow": [], "deny": []}}]})"},
  };
  for (const auto& c : cases) {
    auto manifest = parse_manifest(nlohmann::json::parse(c.json));
    ASSERT_TRUE(manifest.has_value()) << c.what << ": " << manifest.error();
    EXPECT_FALSE(check_naming_rule(*manifest).has_value()) << c.what;
  }
  EXPECT_TRUE(check_naming_rule(manifest_of(pair_manifest)).has_value());
}

TEST(PermissionResolver, PermissionsOutOfOrderAreRefused) {
  auto manifest = parse_manifest(nlohmann::json::parse(R"({"identifier": "x", "permissions": [
    {"identifier": "deny-go", "commands": {"allow": [], "deny": ["go"]}},
    {"identifier": "allow-go", "commands": {"allow": ["go"], "deny": []}}]})"));
  EXPECT_FALSE(manifest.has_value());
}

TEST(PermissionResolver, DenyWinsOverAllow) {
  auto resolved = resolve({manifest_of(pair_manifest)},
                          CapabilityFile{.identifier = "c",
                                         .windows = {"main"},
                                         .permissions = {"core:demo:default", "core:demo:allow-stop",
                                                         "core:demo:deny-stop"}});
  ASSERT_TRUE(resolved.has_value()) << resolved.error();
  EXPECT_EQ(resolved->allowed_commands, std::set<std::string>{"plugin:demo|go_on"});
  EXPECT_EQ(resolved->denied_commands, std::set<std::string>{"plugin:demo|stop"});
}

TEST(PermissionResolver, UnknownReferencesFail) {
  for (const auto* reference : {"core:demo:allow-fly", "core:other:default", "allow-go-on"}) {
    auto resolved = resolve({manifest_of(pair_manifest)},
                            CapabilityFile{.identifier = "c", .windows = {"main"}, .permissions = {reference}});
    EXPECT_FALSE(resolved.has_value()) << reference;
  }
}

TEST(PermissionResolver, ScopesOnlyForTheLinkOpener) {
  constexpr const char* scoped = R"({"identifier": "%s", "permissions": [
    {"identifier": "allow-some-urls", "commands": {"allow": [], "deny": []}, "scope": {"allow": [{"url": "tel:*"}]}}]})";
  char opener_json[512], other_json[512];
  std::snprintf(opener_json, sizeof opener_json, scoped, "opener");
  std::snprintf(other_json, sizeof other_json, scoped, "core:demo");
  auto opener = resolve({manifest_of(opener_json)},
                        CapabilityFile{.identifier = "c", .windows = {"main"}, .permissions = {"opener:allow-some-urls"}});
  ASSERT_TRUE(opener.has_value()) << opener.error();
  EXPECT_EQ(opener->opener_url_scope, std::vector<std::string>{"tel:*"});
  EXPECT_TRUE(opener->allowed_commands.empty());
  auto other = resolve({manifest_of(other_json)},
                       CapabilityFile{.identifier = "c", .windows = {"main"}, .permissions = {"core:demo:allow-some-urls"}});
  EXPECT_FALSE(other.has_value());
}

}  // namespace
}  // namespace morvendel::context::permissions
