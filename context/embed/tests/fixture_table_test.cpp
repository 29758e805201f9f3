// The fixture folder compiled into the program through morvendel_embed_files(): the generated
// source must reproduce every byte, share identical contents and carry the script digests.
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "context/embed/embedded_files.hpp"
#include "context/embed/tests/independent_digest.hpp"

namespace morvendel::embed {
namespace {

using testing::independent_sha256_source;

const std::filesystem::path fixture = MORVENDEL_EMBED_FIXTURE;

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::vector<std::uint8_t>> files_on_disk() {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(fixture)) {
    if (item.is_regular_file()) {
      files["/" + item.path().lexically_relative(fixture).generic_string()] =
          read_bytes(item.path());
    }
  }
  return files;
}

TEST(FixtureTable, HoldsEveryFileWithItsExactBytes) {
  const auto disk = files_on_disk();
  const FileTable& table = embedded_file_table();
  EXPECT_EQ(list_files(table).size(), disk.size());
  for (const auto& [path, bytes] : disk) {
    const auto plain = lookup(table, path);
    ASSERT_TRUE(plain.has_value()) << path;
    EXPECT_EQ(*plain, bytes) << path;
  }
}

TEST(FixtureTable, IdenticalFilesShareOneStoredStream) {
  const FileTable& table = embedded_file_table();
  const StoredFile* images = find_file(table, "/images/gold.gif");
  const StoredFile* morclient = find_file(table, "/morclient/gold.gif");
  ASSERT_TRUE(images && morclient);
  EXPECT_EQ(images->brotli.data(), morclient->brotli.data());

  std::set<const std::uint8_t*> streams;
  for (const StoredFile& file : list_files(table)) streams.insert(file.brotli.data());
  EXPECT_EQ(streams.size(), list_files(table).size() - 1);
}

TEST(FixtureTable, CarriesTheScriptDigestsAndThePages) {
  ASSERT_GE(sodium_init(), 0);
  const FileTable& table = embedded_file_table();
  const std::vector<std::string_view> globals(table.global_script_digests.begin(),
                                              table.global_script_digests.end());
  ASSERT_EQ(globals.size(), 2u);
  EXPECT_EQ(globals[0], independent_sha256_source(read_bytes(fixture / "assets/app.js")));
  EXPECT_EQ(globals[1], independent_sha256_source(read_bytes(fixture / "sw.js")));
  EXPECT_EQ(digests_for_page(table, "/index.html"), globals);
  EXPECT_EQ(digests_for_page(table, "/inline.html").size(), 3u);
  EXPECT_EQ(style_digests_for_page(table, "/inline.html").size(), 1u);
}

}  // namespace
}  // namespace morvendel::embed
