#include "framework/embed/file_table.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "context/embed/gen/table_model.hpp"
#include "framework/embed/brotli_decode.hpp"

namespace morvendel::embed {
namespace {

SourceFile text_file(std::string path, std::string_view text) {
  return {std::move(path), std::vector<std::uint8_t>(text.begin(), text.end())};
}

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// Sorted, as the folder walk gives them.
std::vector<SourceFile> small_site() {
  return {
      text_file("/.htaccess", "RewriteEngine On\n"),
      text_file("/assets/app.js", "console.log('app');\n"),
      text_file("/empty.txt", ""),
      text_file("/images/gold.gif", "GIF89a gold"),
      text_file("/index.html", "<!doctype html><script type=module src=./assets/app.js></script>"),
      text_file("/inline.html", "<script>go()</script><style>p{}</style>"),
      text_file("/morclient/gold.gif", "GIF89a gold"),
      text_file("/sw.js", "self.skipWaiting();\n"),
  };
}

class FileTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = small_site();
    auto built = build_table_model(files_);
    ASSERT_TRUE(built.has_value()) << built.error();
    model_ = std::move(*built);
    view_.emplace(model_);
  }
  const FileTable& table() const { return view_->table(); }

  std::vector<SourceFile> files_;
  TableModel model_;
  std::optional<TableView> view_;
};

TEST_F(FileTableTest, EveryStoredPathGivesItsExactBytes) {
  for (const SourceFile& file : files_) {
    const auto plain = lookup(table(), file.path);
    ASSERT_TRUE(plain.has_value()) << file.path;
    EXPECT_EQ(*plain, file.content) << file.path;
  }
}

TEST_F(FileTableTest, OnlyAnExactMatchIsFound) {
  // With every slot taken, each of these lands on some stored entry and must still miss.
  for (std::string_view absent : {"/Index.html", "/INDEX.HTML", "/index.htm", "/index.html/",
                                  "index.html", "/index.html ", "/images/Gold.gif", "/", ""}) {
    EXPECT_EQ(find_file(table(), absent), nullptr) << absent;
    EXPECT_EQ(lookup(table(), absent), std::nullopt) << absent;
  }
}

TEST_F(FileTableTest, ListingHoldsEveryPathOnceInTableOrder) {
  std::set<std::string_view> listed;
  const auto listing = list_files(table());
  ASSERT_EQ(listing.size(), files_.size());
  for (std::size_t slot = 0; slot < listing.size(); ++slot) {
    listed.insert(listing[slot].path);
    EXPECT_EQ(find_file(table(), listing[slot].path), &listing[slot]);
  }
  EXPECT_EQ(listed.size(), files_.size());
}

TEST_F(FileTableTest, IdenticalContentsShareOneStream) {
  const StoredFile* images = find_file(table(), "/images/gold.gif");
  const StoredFile* morclient = find_file(table(), "/morclient/gold.gif");
  ASSERT_TRUE(images && morclient);
  EXPECT_EQ(images->brotli.data(), morclient->brotli.data());
  EXPECT_EQ(model_.streams.size(), files_.size() - 1);
}

TEST_F(FileTableTest, PageDigestsAreTheGlobalOnesThenThePagesOwn) {
  ASSERT_EQ(table().global_script_digests.size(), 2u);
  const std::vector<std::string_view> globals(table().global_script_digests.begin(),
                                              table().global_script_digests.end());
  EXPECT_EQ(digests_for_page(table(), "/index.html"), globals);
  EXPECT_TRUE(style_digests_for_page(table(), "/index.html").empty());

  const auto inline_page = digests_for_page(table(), "/inline.html");
  ASSERT_EQ(inline_page.size(), 3u);
  EXPECT_EQ(std::vector(inline_page.begin(), inline_page.begin() + 2), globals);
  EXPECT_EQ(style_digests_for_page(table(), "/inline.html").size(), 1u);

  // A path that is not a page of the table still gets the global digests.
  EXPECT_EQ(digests_for_page(table(), "/nowhere.html"), globals);
}

TEST_F(FileTableTest, AStreamThatDoesNotDecodeIsNotServedAsAFile) {
  for (const ModelEntry& entry : model_.entries) {
    if (entry.path == "/sw.js") model_.streams[entry.stream] = bytes_of("not brotli at all");
  }
  TableView broken(model_);
  EXPECT_NE(find_file(broken.table(), "/sw.js"), nullptr);
  EXPECT_EQ(lookup(broken.table(), "/sw.js"), std::nullopt);
}

TEST(BrotliDecode, RefusesDamagedStreams) {
  const SourceFile file = text_file("/a.txt", std::string(5000, 'x') + "tail");
  auto model = build_table_model(std::vector{file});
  ASSERT_TRUE(model.has_value());
  const std::vector<std::uint8_t> good = model->streams.at(0);
  ASSERT_EQ(brotli_decode(good), file.content);

  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
  EXPECT_FALSE(brotli_decode(truncated).has_value());
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  EXPECT_FALSE(brotli_decode(trailing).has_value());
  EXPECT_FALSE(brotli_decode({}).has_value());
}

TEST(FileTable, AnEmptyTableFindsNothing) {
  const FileTable empty{};
  EXPECT_EQ(lookup(empty, "/index.html"), std::nullopt);
  EXPECT_TRUE(list_files(empty).empty());
  EXPECT_TRUE(digests_for_page(empty, "/index.html").empty());
}

}  // namespace
}  // namespace morvendel::embed
