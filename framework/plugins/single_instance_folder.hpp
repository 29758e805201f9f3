#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace morvendel::framework::plugins {

// Where the single-instance guard may keep its lock and socket, besides $XDG_RUNTIME_DIR.
struct InstancePlaces {
  // Shared by every user: a folder there is ours only if we made it and nobody got there first.
  std::filesystem::path temp_root = "/tmp";
  // A folder in this user's home (in the application's cache folder): nobody else can take the
  // name, so the guard goes there when the name in the temporary folder is taken.
  std::filesystem::path own_folder;
};

// The cache folder of `identifier` as the own folder.
InstancePlaces default_instance_places(std::string_view identifier);

// The folder at `folder`, made private (0700) when it is missing, or why it will not do: a link,
// a file, another user's folder, or one that others may enter.
std::expected<std::filesystem::path, std::string> claim_private_folder(const std::filesystem::path& folder);

// The guard's folder: $XDG_RUNTIME_DIR when it is a folder of this user that nobody else may
// enter; otherwise `<temp_root>/<identifier>-<uid>`; otherwise the own folder, each claimed with
// `claim_private_folder`. When none will do, why not, for each in turn, separated by "; ".
std::expected<std::filesystem::path, std::string> instance_folder(std::string_view identifier,
                                                                  const InstancePlaces& places);

}  // namespace morvendel::framework::plugins
