#pragma once
// Everything the generated table holds, as ordinary owned values: the generator emits it as
// C++, and tests can serve it directly through TableView.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "context/embed/gen/dist_folder.hpp"
#include "framework/embed/file_table.hpp"

namespace morvendel::embed {

struct ModelEntry {
  std::string path;
  std::size_t stream;  // index into TableModel::streams
};

struct ModelPage {
  std::string path;
  std::vector<std::string> script_digests;
  std::vector<std::string> style_digests;
};

struct TableModel {
  std::vector<std::vector<std::uint8_t>> streams;  // one Brotli stream per distinct content
  std::uint64_t key = 0;
  std::vector<DisplacementPair> pairs;
  std::vector<ModelEntry> entries;  // in slot order
  std::vector<std::string> global_script_digests;
  std::uint64_t page_key = 0;
  std::vector<DisplacementPair> page_pairs;
  std::vector<ModelPage> pages;  // in slot order
};

// `files` in walk order (sorted by path): the first path with a given content owns its stream,
// and the script digests follow the same order.
std::expected<TableModel, std::string> build_table_model(std::span<const SourceFile> files);

// Scripts are stored and digested with LF line ends, so a digest always matches the bytes served.
bool is_script_path(std::string_view path) noexcept;

// A FileTable over a model, for tests; the model must outlive it and stay unchanged.
class TableView {
 public:
  explicit TableView(const TableModel& model);
  TableView(const TableView&) = delete;
  TableView& operator=(const TableView&) = delete;
  const FileTable& table() const noexcept { return table_; }

 private:
  std::vector<StoredFile> entries_;
  std::vector<std::string_view> global_digests_;
  std::vector<std::vector<std::string_view>> page_scripts_;
  std::vector<std::vector<std::string_view>> page_styles_;
  std::vector<PageDigests> pages_;
  FileTable table_{};
};

}  // namespace morvendel::embed
