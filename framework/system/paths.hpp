#pragma once
#include <filesystem>
#include <string_view>

namespace morvendel::framework {

// $XDG_CONFIG_HOME (default ~/.config) joined with the identifier: the roaming folder.
std::filesystem::path roaming_app_dir(std::string_view identifier);
// $XDG_DATA_HOME (default ~/.local/share) joined with the identifier: web view data, page storage.
std::filesystem::path local_app_dir(std::string_view identifier);
// $XDG_CACHE_HOME (default ~/.cache) joined with the identifier: what may be lost without harm.
std::filesystem::path cache_app_dir(std::string_view identifier);

}  // namespace morvendel::framework
