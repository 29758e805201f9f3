#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/channel/capability.hpp"
#include "framework/channel/origin.hpp"
#include "framework/platform/image.hpp"

namespace morvendel::embed {
struct FileTable;
}

namespace morvendel::framework {

struct Rgba {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct WindowConfig {
  std::string label = "main";
  std::string url = "index.html";
  std::string title;
  int width = 800;
  int height = 600;
  std::optional<int> min_width, min_height, max_width, max_height;
  bool center = false;
  std::optional<Rgba> background_color;
  bool background_throttling_disabled = false;
  bool visible = true, focus = true, resizable = true, decorations = true;
};

struct SemanticVersion {
  unsigned major = 0, minor = 0, patch = 0;
  std::string text() const;
  friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};

struct PackageInfo {
  std::string name;
  SemanticVersion version;
  std::string description;
};

// What the application is built from: fixed when the program is built, never changed after.
struct AppContext {
  std::string identifier;
  std::string product_name;
  // How the program names itself in what it writes to standard error.
  std::string display_name;
  AppOrigin origin;
  SemanticVersion version;
  std::vector<WindowConfig> windows;
  std::string content_security_policy;
  std::optional<std::string> dev_url;  // development builds only
  std::string frontend_dist;
  std::vector<std::string> bundle_icons;
  nlohmann::json plugin_settings = nlohmann::json::object();
  PackageInfo package_info;
  std::string isolation_pattern;
  bool global_script_api = false;
  std::optional<Image> default_window_icon;
  ResolvedCapability capability;
  const embed::FileTable* files = nullptr;
  // Test builds only: a script the page gets before its own scripts run.
  std::optional<std::string> test_page_script;
};

// The message of an error that ends the run: "error while running <display name>: <error>".
std::string run_error_text(std::string_view display_name, std::string_view error);

}  // namespace morvendel::framework
