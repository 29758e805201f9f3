#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace morvendel::framework::plugins {

// Where the single-instance lock and socket live: $XDG_RUNTIME_DIR when it is a folder of this
// user that nobody else may enter, otherwise `<temp_root>/<identifier>-<uid>`, created private
// and refused unless it is a real folder of this user with mode 0700.
std::expected<std::filesystem::path, std::string> instance_folder(std::string_view identifier,
                                                                  const std::filesystem::path& temp_root = "/tmp");

}  // namespace morvendel::framework::plugins
