#include "framework/embed/file_table.hpp"

#include "framework/embed/brotli_decode.hpp"
#include "framework/embed/path_suffix.hpp"

namespace morvendel::embed {
namespace {

const PageDigests* find_page(const FileTable& table, std::string_view page_path) noexcept {
  const auto slot = slot_for(table.page_key, table.page_pairs, table.pages.size(), page_path);
  if (!slot) return nullptr;
  const PageDigests& candidate = table.pages[*slot];
  return candidate.page == page_path ? &candidate : nullptr;
}

}  // namespace

const StoredFile* find_file(const FileTable& table, std::string_view path) noexcept {
  const auto slot = slot_for(table.key, table.pairs, table.entries.size(), path);
  if (!slot) return nullptr;
  const StoredFile& candidate = table.entries[*slot];
  return candidate.path == path ? &candidate : nullptr;
}

std::optional<std::vector<std::uint8_t>> lookup(const FileTable& table, std::string_view path) {
  const StoredFile* file = find_file(table, path);
  if (file == nullptr) return std::nullopt;
  auto plain = brotli_decode(file->brotli);
  if (!plain) return std::nullopt;
  return std::move(*plain);
}

std::span<const StoredFile> list_files(const FileTable& table) noexcept { return table.entries; }

std::vector<std::string_view> digests_for_page(const FileTable& table, std::string_view page_path) {
  std::vector<std::string_view> digests(table.global_script_digests.begin(),
                                        table.global_script_digests.end());
  if (const PageDigests* page = find_page(table, page_path)) {
    digests.insert(digests.end(), page->digests.begin(), page->digests.end());
  }
  return digests;
}

bool is_page_path(std::string_view path) noexcept { return ends_with_ignoring_case(path, ".html"); }

std::span<const std::string_view> style_digests_for_page(const FileTable& table,
                                                         std::string_view page_path) noexcept {
  const PageDigests* page = find_page(table, page_path);
  return page != nullptr ? page->style_digests : std::span<const std::string_view>{};
}

}  // namespace morvendel::embed
