// The table generated from the web client's real build output, checked against the files in
// that folder, read here independently of the generator.
#include <gtest/gtest.h>
#include <sodium.h>

#include <cctype>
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

const std::filesystem::path dist = MORVENDEL_WEB_DIST_DIR;

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::map<std::string, std::vector<std::uint8_t>>& dist_files() {
  static const auto files = [] {
    std::map<std::string, std::vector<std::uint8_t>> found;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dist)) {
      if (item.is_regular_file()) {
        found["/" + item.path().lexically_relative(dist).generic_string()] =
            read_bytes(item.path());
      }
    }
    return found;
  }();
  return files;
}

// What the desktop page never asks for, named here apart from the generator's own list.
bool never_asked_for(const std::string& path) {
  return path == "/images/amulets.gif" || path == "/images/charms.gif" || path == "/images/default-profile.png";
}

TEST(RealTable, HoldsEveryFileOfTheBuildThePageCanAskForWithItsExactBytes) {
  const FileTable& table = embedded_file_table();
  std::size_t held = 0;
  std::size_t left_out = 0;
  for (const auto& [path, bytes] : dist_files()) {
    const auto plain = lookup(table, path);
    if (never_asked_for(path)) {
      EXPECT_FALSE(plain.has_value()) << path;
      ++left_out;
      continue;
    }
    ASSERT_TRUE(plain.has_value()) << path;
    EXPECT_EQ(*plain, bytes) << path;
    ++held;
  }
  EXPECT_EQ(left_out, 3u) << "three pictures";
  EXPECT_EQ(list_files(table).size(), held);
  for (std::string_view kept : {"/.htaccess", "/manifest.json", "/sw.js", "/favicon.ico"}) {
    EXPECT_NE(find_file(table, kept), nullptr) << kept;
  }
}

TEST(RealTable, APathDifferingOnlyInLetterCaseIsAbsent) {
  const FileTable& table = embedded_file_table();
  for (const auto& [path, bytes] : dist_files()) {
    std::string upper = path;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == path || dist_files().contains(upper)) continue;
    EXPECT_EQ(find_file(table, upper), nullptr) << upper;
  }
}

TEST(RealTable, EachDistinctContentIsStoredOnce) {
  const FileTable& table = embedded_file_table();
  const StoredFile* images = find_file(table, "/images/gold.gif");
  const StoredFile* morclient = find_file(table, "/morclient/gold.gif");
  ASSERT_TRUE(images && morclient);
  EXPECT_EQ(images->brotli.data(), morclient->brotli.data());
  EXPECT_EQ(lookup(table, "/images/gold.gif"), lookup(table, "/morclient/gold.gif"));

  std::set<std::vector<std::uint8_t>> distinct_contents;
  for (const auto& [path, bytes] : dist_files()) {
    if (!never_asked_for(path)) distinct_contents.insert(bytes);
  }
  std::set<const std::uint8_t*> streams;
  for (const StoredFile& file : list_files(table)) streams.insert(file.brotli.data());
  EXPECT_EQ(streams.size(), distinct_contents.size());
}

TEST(RealTable, ScriptDigestsAreTheScriptFilesInPathOrderThenTheServiceWorker) {
  ASSERT_GE(sodium_init(), 0);
  const FileTable& table = embedded_file_table();
  std::vector<std::string> expected;
  // The map is ordered by path: the script files under /assets/ come before /sw.js.
  for (const auto& [path, bytes] : dist_files()) {
    if (path.ends_with(".js")) expected.push_back(independent_sha256_source(*lookup(table, path)));
  }
  ASSERT_GE(expected.size(), 2u) << "the first script and the service worker at least";
  EXPECT_EQ(expected.back(), independent_sha256_source(*lookup(table, "/sw.js")));
  const std::vector<std::string> actual(table.global_script_digests.begin(),
                                        table.global_script_digests.end());
  EXPECT_EQ(actual, expected);
  for (const std::string& digest : actual) EXPECT_EQ(digest.size(), 53u);
}

TEST(RealTable, TheOnePageHasNoDigestsOfItsOwn) {
  const FileTable& table = embedded_file_table();
  ASSERT_EQ(table.pages.size(), 1u);
  EXPECT_EQ(table.pages[0].page, "/index.html");
  EXPECT_TRUE(table.pages[0].digests.empty());
  EXPECT_TRUE(table.pages[0].style_digests.empty());
  EXPECT_EQ(digests_for_page(table, "/index.html").size(), table.global_script_digests.size());
  // One displacement pair per five entries, rounded up.
  EXPECT_EQ(table.pairs.size(), (list_files(table).size() + 4) / 5);
  EXPECT_EQ(table.page_pairs.size(), 1u);
}

}  // namespace
}  // namespace morvendel::embed
