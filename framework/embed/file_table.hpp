#pragma once
// The web client's files as compiled into the program: Brotli streams behind two perfect-hash
// maps (paths to files, pages to their content-policy digests). All of it is constant data.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/embed/perfect_hash.hpp"

namespace morvendel::embed {

struct StoredFile {
  std::string_view path;                 // "/assets/app.js": leading "/", components joined by "/"
  std::span<const std::uint8_t> brotli;  // one complete stream; identical contents share one
};

struct PageDigests {
  std::string_view page;
  std::span<const std::string_view> digests;        // the page's inline scripts
  std::span<const std::string_view> style_digests;  // the page's inline styles
};

struct FileTable {
  std::uint64_t key;
  std::span<const DisplacementPair> pairs;
  std::span<const StoredFile> entries;  // in slot order
  std::span<const std::string_view> global_script_digests;
  std::uint64_t page_key;
  std::span<const DisplacementPair> page_pairs;
  std::span<const PageDigests> pages;  // in slot order
};

// The stored entry for exactly this path (same bytes, same case), or null. Allocates nothing.
const StoredFile* find_file(const FileTable& table, std::string_view path) noexcept;

// The file's plain bytes in a fresh buffer; nothing when the path is absent or its stored
// stream does not decode (find_file and brotli_decode tell those apart).
std::optional<std::vector<std::uint8_t>> lookup(const FileTable& table, std::string_view path);

// Every stored path with its entry, in table order.
std::span<const StoredFile> list_files(const FileTable& table) noexcept;

// The global script digests followed by the page's own script digests.
std::vector<std::string_view> digests_for_page(const FileTable& table, std::string_view page_path);

// A page is any path ending in ".html", whatever its letter case: pages alone carry the policy.
bool is_page_path(std::string_view path) noexcept;

// The page's own inline-style digests (none for a page the map does not hold).
std::span<const std::string_view> style_digests_for_page(const FileTable& table,
                                                         std::string_view page_path) noexcept;

}  // namespace morvendel::embed
