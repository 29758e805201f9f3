#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace morvendel::framework::updater {

// Writes the verified package to a new file in the temporary folder that only this user can
// read, write or run (0700), and returns its path.
std::expected<std::filesystem::path, std::string> write_private_package(std::span<const std::uint8_t> package);

}  // namespace morvendel::framework::updater
