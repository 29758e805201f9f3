#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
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

// Files of the web build that the desktop page never asks for: the pictures that no style
// shows. The web site serves them from the same build; the program's table leaves them out.
bool is_left_out_of_table(std::string_view path);

// `files` without those the table leaves out.
std::vector<SourceFile> without_left_out(std::vector<SourceFile> files);

}  // namespace morvendel::embed
