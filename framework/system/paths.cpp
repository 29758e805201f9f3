#include "framework/system/paths.hpp"

#include <cstdlib>

namespace morvendel::framework {
namespace {

std::filesystem::path xdg_dir(const char* variable, const char* home_relative) {
  // The XDG rules ignore a relative value.
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return std::filesystem::path{home != nullptr ? home : "/"} / home_relative;
}

}  // namespace

std::filesystem::path roaming_app_dir(std::string_view identifier) {
  return xdg_dir("XDG_CONFIG_HOME", ".config") / identifier;
}

std::filesystem::path local_app_dir(std::string_view identifier) {
  return xdg_dir("XDG_DATA_HOME", ".local/share") / identifier;
}

std::filesystem::path cache_app_dir(std::string_view identifier) {
  return xdg_dir("XDG_CACHE_HOME", ".cache") / identifier;
}

}  // namespace morvendel::framework
