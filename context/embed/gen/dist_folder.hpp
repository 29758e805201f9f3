#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace morvendel::embed {

struct SourceFile {
  std::string path;  // the table's form: "/" then the folders and name joined by "/"
  std::vector<std::uint8_t> content;
};

// Every regular file under `folder`, dotfiles included, sorted by table path (byte order),
// so the result does not depend on the order the file system lists them in.
std::expected<std::vector<SourceFile>, std::string> read_dist_folder(
    const std::filesystem::path& folder);

}  // namespace morvendel::embed
