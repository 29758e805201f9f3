#include "context/app_context.hpp"

#include <charconv>
#include <cstdlib>

#include "context/content_security_policy.hpp"
#include "context/deployment.hpp"
#include "context/permissions/resolved_capability.hpp"
#include "context/window_icon.hpp"
#include "framework/system/fatal.hpp"

namespace morvendel::context {
namespace {

framework::SemanticVersion parse_version(std::string_view text) {
  framework::SemanticVersion version;
  unsigned* parts[] = {&version.major, &version.minor, &version.patch};
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < 3; ++i) {
    auto [next, error] = std::from_chars(cursor, end, *parts[i]);
    if (error != std::errc{} || next == cursor) framework::fatal("invalid version: " + std::string{text});
    cursor = next;
    if (i < 2) {
      if (cursor == end || *cursor != '.') framework::fatal("invalid version: " + std::string{text});
      ++cursor;
    }
  }
  if (cursor != end) framework::fatal("invalid version: " + std::string{text});
  return version;
}

std::optional<std::string> development_address() {
  if (deployment::dev_address.empty()) return std::nullopt;
  std::string address{deployment::dev_address};
  if (!address.starts_with("http://127.0.0.1:") && !address.starts_with("http://localhost:")) {
    framework::fatal("invalid development address: " + address);
  }
  return address;
}

framework::WindowConfig main_window() {
  framework::WindowConfig window;
  window.label = "main";
  window.url = "index.html";
  window.title = std::string{window_title};
  window.width = 1320;
  window.height = 860;
  window.min_width = 420;
  window.min_height = 560;
  window.center = true;
  window.background_color = framework::Rgba{21, 26, 40, 255};
  window.background_throttling_disabled = true;
  return window;
}

// The site this run talks to: the compiled one, or in a test build the one the test run names
// at start, so that each run's programs reach only that run's fake realm.
std::optional<std::string> test_site_origin() {
#ifdef MORVENDEL_TEST_HOOKS
  if (const char* origin = std::getenv("MORVENDEL_TEST_SITE_ORIGIN"); origin != nullptr && origin[0] != '\0') {
    return std::string{origin};
  }
#endif
  return std::nullopt;
}

// The test run's site replaces the one compiled into the page's test build.
std::optional<std::string> test_page_script(const std::optional<std::string>& site_origin) {
  if (!site_origin) return std::nullopt;
  return "window.__MORVENDEL_TEST_SITE_ORIGIN__=" + nlohmann::json(*site_origin).dump() + ";";
}

}  // namespace

framework::AppOrigin app_origin() { return {"morvendel", "localhost"}; }

framework::AppContext build_app_context(const embed::FileTable& files) {
  framework::AppContext context;
  context.identifier = std::string{deployment::app_identifier};
  context.product_name = std::string{product_name};
  context.display_name = std::string{display_name};
  context.origin = app_origin();
  context.version = parse_version(version_text);
  context.windows = {main_window()};
  const auto site_origin = test_site_origin();
  context.test_page_script = test_page_script(site_origin);
  auto policy = content_security_policy(site_origin.value_or(std::string{deployment::site_origin}));
  if (!policy) framework::fatal(policy.error());
  context.content_security_policy = std::move(*policy);
  context.dev_url = development_address();
  context.frontend_dist = "../../webclient/dist";
  context.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                          "icons/icon.ico"};
  context.plugin_settings["updater"] = {
      {"endpoints", {std::string{deployment::updater_endpoint}}},
      {"pubkey", std::string{deployment::updater_pubkey}},
      {"windows", {{"installMode", "passive"}}},
  };
  context.package_info = {std::string{product_name}, context.version, "Morvendel"};
  context.isolation_pattern = "brownfield";
  context.global_script_api = false;
  context.default_window_icon = default_window_icon();
  context.capability = resolved_capability();
  context.files = &files;
  return context;
}

}  // namespace morvendel::context
