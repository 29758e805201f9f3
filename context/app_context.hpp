#pragma once
#include "framework/app/context.hpp"

namespace morvendel::embed {
struct FileTable;
}

namespace morvendel::context {

inline constexpr std::string_view product_name = "Morvendel v5";
inline constexpr std::string_view version_text = "1.6.19";
inline constexpr std::string_view window_title = "Morvendel";
inline constexpr std::string_view display_name = "Morvendel";

// The page's origin: the embedded files are served on the scheme "morvendel".
framework::AppOrigin app_origin();

// The record the application is built from; every value is a constant of the build except the
// window icon, decoded now. A constant that does not parse ends the process.
framework::AppContext build_app_context(const embed::FileTable& files);

}  // namespace morvendel::context
