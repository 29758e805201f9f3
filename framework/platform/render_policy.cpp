#include "framework/platform/render_policy.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace morvendel::framework {
namespace {

bool truthy(const std::optional<std::string>& value) {
  return value && !value->empty() && *value != "0" && *value != "false";
}

// Mesa's Gallium rasterisers that run on the CPU.
constexpr std::array<std::string_view, 3> software_gallium = {"llvmpipe", "softpipe", "swr"};

// Kernel drivers whose render nodes have no 3D engine: Mesa draws on the CPU behind them.
constexpr std::array<std::string_view, 2> drivers_without_3d = {"vgem", "vkms"};

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string{value};
}

}  // namespace

bool composites_in_software(const RendererFacts& facts) {
  if (truthy(facts.libgl_always_software)) return true;
  if (facts.gallium_driver &&
      std::ranges::find(software_gallium, std::string_view{*facts.gallium_driver}) != software_gallium.end()) {
    return true;
  }
  return std::ranges::none_of(facts.render_node_drivers, [](const std::string& driver) {
    return std::ranges::find(drivers_without_3d, std::string_view{driver}) == drivers_without_3d.end();
  });
}

RendererFacts read_renderer_facts() {
  RendererFacts facts{environment("LIBGL_ALWAYS_SOFTWARE"), environment("GALLIUM_DRIVER"), {}};
  std::error_code error;
  std::filesystem::directory_iterator nodes{"/sys/class/drm", error};
  for (; !error && nodes != std::filesystem::directory_iterator{}; nodes.increment(error)) {
    const std::string name = nodes->path().filename().string();
    if (!name.starts_with("renderD")) continue;
    const std::string device = "/dev/dri/" + name;
    if (::access(device.c_str(), R_OK | W_OK) != 0) continue;
    std::error_code link_error;
    const auto driver = std::filesystem::read_symlink(nodes->path() / "device" / "driver", link_error);
    facts.render_node_drivers.push_back(link_error ? std::string{} : driver.filename().string());
  }
  return facts;
}

}  // namespace morvendel::framework
