#pragma once
#include <filesystem>
#include <string_view>

#include "framework/app/app.hpp"

namespace morvendel::shell {

inline constexpr std::string_view keep_playing_file_name = "keep-playing";

// The keep-playing file in the application's roaming folder.
std::filesystem::path keep_playing_file(const framework::AppHandle& app);
// Only a text that is exactly "0" once white space is trimmed from both ends turns the mode off;
// anything else (other text, nothing, bytes that are not UTF-8) leaves it on.
bool keep_playing_text_says_off(std::string_view bytes);
// Reads the file by that rule; a file that cannot be read leaves the mode on.
bool keep_playing_file_says_off(const std::filesystem::path& file);

// The page's choice: the tray icon shows exactly while the mode is on, the file changes only
// when the choice does, and turning the mode off brings the window forward.
void keep_playing_set(const framework::AppHandle& app, bool on);

}  // namespace morvendel::shell
