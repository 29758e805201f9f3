#include "context/embed/gen/dist_folder.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace morvendel::embed {
namespace {

std::expected<std::vector<std::uint8_t>, std::string> read_whole_file(
    const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::unexpected("cannot open " + file.string());
  std::vector<std::uint8_t> content{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
  if (in.bad()) return std::unexpected("cannot read " + file.string());
  return content;
}

struct LeftOut {
  std::string_view prefix;
  std::string_view suffix;
};

constexpr LeftOut left_out[] = {
    {"/images/amulets.gif", ""},
    {"/images/charms.gif", ""},
    {"/images/default-profile.png", ""},
};

}  // namespace

bool is_left_out_of_table(std::string_view path) {
  return std::ranges::any_of(left_out, [path](const LeftOut& entry) {
    return path.size() >= entry.prefix.size() + entry.suffix.size() && path.starts_with(entry.prefix) &&
           path.ends_with(entry.suffix) && (!entry.suffix.empty() || path == entry.prefix);
  });
}

std::vector<SourceFile> without_left_out(std::vector<SourceFile> files) {
  std::erase_if(files, [](const SourceFile& file) { return is_left_out_of_table(file.path); });
  return files;
}

std::expected<std::vector<SourceFile>, std::string> read_dist_folder(
    const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return std::unexpected("not a folder: " + folder.string());
  }
  std::vector<SourceFile> files;
  std::filesystem::recursive_directory_iterator walk(folder, error);
  for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
    if (!walk->is_regular_file(error)) continue;
    auto content = read_whole_file(walk->path());
    if (!content) return std::unexpected(content.error());
    // Appended rather than `"/" + ...`: GCC 12 wrongly warns (-Wrestrict) on that form at -O3.
    std::string path = "/";
    path += walk->path().lexically_relative(folder).generic_string();
    files.push_back({std::move(path), std::move(*content)});
  }
  if (error) return std::unexpected("cannot list " + folder.string() + ": " + error.message());
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

}  // namespace morvendel::embed
