#pragma once
#include <string_view>

namespace morvendel::framework {

// The embedded files are served on this scheme; the page's origin is `app_origin`.
inline constexpr std::string_view app_scheme = "morvendel";
inline constexpr std::string_view app_host = "localhost";
inline constexpr std::string_view app_origin = "morvendel://localhost";

// True when `url` is at the application's own origin (exactly, not a look-alike host).
bool is_app_origin_url(std::string_view url);

}  // namespace morvendel::framework
