#include "context/embed/gen/table_model.hpp"

#include <map>
#include <string_view>

#include "context/embed/gen/brotli_encode.hpp"
#include "context/embed/gen/content_digest.hpp"
#include "context/embed/gen/inline_content.hpp"
#include "framework/embed/path_suffix.hpp"

namespace morvendel::embed {
namespace {

std::string_view as_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::string_view> paths_of(const auto& items) {
  std::vector<std::string_view> paths;
  paths.reserve(items.size());
  for (const auto& item : items) paths.push_back(item.path);
  return paths;
}

template <typename Item>
std::vector<Item> in_slot_order(std::vector<Item> items,
                                const std::vector<std::size_t>& slot_order) {
  std::vector<Item> ordered;
  ordered.reserve(items.size());
  for (std::size_t position : slot_order) ordered.push_back(std::move(items[position]));
  return ordered;
}

std::vector<std::string> digests_of(const std::vector<std::string>& bodies) {
  std::vector<std::string> digests;
  for (const auto& body : bodies) digests.push_back(sha256_source(body));
  return digests;
}

}  // namespace

bool is_script_path(std::string_view path) noexcept { return ends_with_ignoring_case(path, ".js"); }

std::expected<TableModel, std::string> build_table_model(std::span<const SourceFile> files) {
  TableModel model;
  std::vector<ModelEntry> entries;
  std::vector<ModelPage> pages;
  std::map<std::string, std::size_t, std::less<>> stream_of_content;

  for (const SourceFile& file : files) {
    std::string content(as_text(file.content));
    if (is_script_path(file.path)) {
      content = with_lf_line_ends(content);
      model.global_script_digests.push_back(sha256_source(content));
    }
    if (is_page_path(file.path)) {
      const InlineContent inline_content = find_inline_content(content);
      pages.push_back(
          {file.path, digests_of(inline_content.scripts), digests_of(inline_content.styles)});
    }
    auto known = stream_of_content.find(content);
    if (known == stream_of_content.end()) {
      auto stream = brotli_encode(as_bytes(content));
      if (!stream) return std::unexpected(file.path + ": " + stream.error());
      model.streams.push_back(std::move(*stream));
      known = stream_of_content.emplace(std::move(content), model.streams.size() - 1).first;
    }
    entries.push_back({file.path, known->second});
  }

  const auto entry_paths = paths_of(entries);
  auto entry_hash = build_perfect_hash(entry_paths);
  if (!entry_hash) return std::unexpected("file map: " + entry_hash.error());
  const auto page_paths = paths_of(pages);
  auto page_hash = build_perfect_hash(page_paths);
  if (!page_hash) return std::unexpected("page map: " + page_hash.error());

  model.key = entry_hash->key;
  model.pairs = std::move(entry_hash->pairs);
  model.entries = in_slot_order(std::move(entries), entry_hash->slot_order);
  model.page_key = page_hash->key;
  model.page_pairs = std::move(page_hash->pairs);
  model.pages = in_slot_order(std::move(pages), page_hash->slot_order);
  return model;
}

TableView::TableView(const TableModel& model) {
  for (const ModelEntry& entry : model.entries)
    entries_.push_back({entry.path, model.streams.at(entry.stream)});
  global_digests_.assign(model.global_script_digests.begin(), model.global_script_digests.end());
  for (const ModelPage& page : model.pages) {
    page_scripts_.emplace_back(page.script_digests.begin(), page.script_digests.end());
    page_styles_.emplace_back(page.style_digests.begin(), page.style_digests.end());
  }
  for (std::size_t i = 0; i < model.pages.size(); ++i) {
    pages_.push_back({model.pages[i].path, page_scripts_[i], page_styles_[i]});
  }
  table_ = {model.key,      model.pairs,      entries_, global_digests_,
            model.page_key, model.page_pairs, pages_};
}

}  // namespace morvendel::embed
