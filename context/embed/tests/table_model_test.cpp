#include "context/embed/gen/table_model.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "context/embed/gen/content_digest.hpp"
#include "context/embed/gen/dist_folder.hpp"
#include "context/embed/gen/emit_source.hpp"

namespace morvendel::embed {
namespace {

const std::filesystem::path fixture = MORVENDEL_EMBED_FIXTURE;

std::vector<std::string> paths_of(const std::vector<SourceFile>& files) {
  std::vector<std::string> paths;
  for (const SourceFile& file : files) paths.push_back(file.path);
  return paths;
}

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const ModelPage* page_named(const TableModel& model, std::string_view path) {
  for (const ModelPage& page : model.pages) {
    if (page.path == path) return &page;
  }
  return nullptr;
}

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/embed-gen-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(DistFolder, TakesEveryFileDotfilesIncludedInPathOrder) {
  const auto files = read_dist_folder(fixture);
  ASSERT_TRUE(files.has_value()) << files.error();
  const std::vector<std::string> expected = {
      "/.htaccess",   "/assets/app.js",      "/assets/bytes.bin",
      "/empty.txt",   "/images/gold.gif",    "/index.html",
      "/inline.html", "/morclient/gold.gif", "/nested/deeper/.hidden",
      "/sw.js"};
  EXPECT_EQ(paths_of(*files), expected);
}

TEST(DistFolder, LeavesOutThePicturesNoStyleShows) {
  struct Case {
    const char* path;
    bool left_out;
  };
  for (const Case& c : {
           Case{"/assets/rpg-icons-BFwApLwb.ttf", false},
           Case{"/images/amulets.gif", true},
           Case{"/images/charms.gif", true},
           Case{"/images/default-profile.png", true},
           Case{"/images/amulets.gif.bak", false},
           Case{"/images/gold.gif", false},
           Case{"/morclient/gold.gif", false},
           Case{"/assets/index-D4cijmsc.js", false},
           Case{"/assets/card-art.svg", false},
           Case{"/index.html", false},
       }) {
    EXPECT_EQ(is_left_out_of_table(c.path), c.left_out) << c.path;
  }
  std::vector<SourceFile> files = {{"/images/charms.gif", {}}, {"/images/gold.gif", {}}};
  EXPECT_EQ(paths_of(without_left_out(files)), std::vector<std::string>{"/images/gold.gif"});
}

TEST(DistFolder, AMissingFolderIsAnError) {
  EXPECT_FALSE(read_dist_folder(fixture / "no-such-folder").has_value());
}

TEST(TableModel, StoresEachDistinctContentOnceAndDigestsScriptsInPathOrder) {
  const auto files = read_dist_folder(fixture);
  ASSERT_TRUE(files.has_value());
  const auto model = build_table_model(*files);
  ASSERT_TRUE(model.has_value()) << model.error();

  EXPECT_EQ(model->entries.size(), files->size());
  EXPECT_EQ(model->streams.size(), files->size() - 1);  // the two gold.gif share one
  std::size_t images = 0, morclient = 0;
  for (const ModelEntry& entry : model->entries) {
    if (entry.path == "/images/gold.gif") images = entry.stream;
    if (entry.path == "/morclient/gold.gif") morclient = entry.stream;
  }
  EXPECT_EQ(images, morclient);

  const std::vector<std::string> scripts = {sha256_source(read_text(fixture / "assets/app.js")),
                                            sha256_source(read_text(fixture / "sw.js"))};
  EXPECT_EQ(model->global_script_digests, scripts);

  ASSERT_EQ(model->pages.size(), 2u);
  ASSERT_NE(page_named(*model, "/index.html"), nullptr);
  EXPECT_TRUE(page_named(*model, "/index.html")->script_digests.empty());
  EXPECT_TRUE(page_named(*model, "/index.html")->style_digests.empty());
  const ModelPage* inline_page = page_named(*model, "/inline.html");
  ASSERT_NE(inline_page, nullptr);
  EXPECT_EQ(
      inline_page->script_digests,
      std::vector<std::string>{sha256_source(std::string_view{"document.title = \"inline\";"})});
  EXPECT_EQ(inline_page->style_digests,
            std::vector<std::string>{sha256_source(std::string_view{"body { margin: 0 }"})});
}

TEST(TableModel, ScriptsAreStoredAndDigestedWithLfLineEnds) {
  const std::string_view crlf = "one();\r\ntwo();\r\n";
  const std::string_view lf = "one();\ntwo();\n";
  const std::vector<SourceFile> files = {
      {"/notes.txt", {crlf.begin(), crlf.end()}},
      {"/sw.js", {crlf.begin(), crlf.end()}},
  };
  const auto model = build_table_model(files);
  ASSERT_TRUE(model.has_value());
  TableView view(*model);
  EXPECT_EQ(lookup(view.table(), "/sw.js"), std::vector<std::uint8_t>(lf.begin(), lf.end()));
  EXPECT_EQ(lookup(view.table(), "/notes.txt"),
            std::vector<std::uint8_t>(crlf.begin(), crlf.end()));
  EXPECT_EQ(model->global_script_digests, std::vector<std::string>{sha256_source(lf)});
}

TEST(EmbedGenerator, WritesTheSameBytesEveryRun) {
  const auto files = read_dist_folder(fixture);
  ASSERT_TRUE(files.has_value());
  const auto model = build_table_model(*files);
  ASSERT_TRUE(model.has_value());
  const std::string in_process = emit_table_source(*model);

  TempFolder temp;
  const std::string generator = MORVENDEL_EMBED_GEN;
  for (const char* name : {"first.cpp", "second.cpp"}) {
    const std::string command =
        generator + " '" + fixture.string() + "' '" + (temp.path() / name).string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  const std::string first = read_text(temp.path() / "first.cpp");
  EXPECT_EQ(first, read_text(temp.path() / "second.cpp"));
  EXPECT_EQ(first, in_process);
  EXPECT_NE(first.find("embedded_file_table()"), std::string::npos);
}

TEST(EmbedGenerator, FailsWithoutWritingForAMissingFolder) {
  TempFolder temp;
  const std::filesystem::path out = temp.path() / "out.cpp";
  const std::string command = std::string(MORVENDEL_EMBED_GEN) + " '" +
                              (fixture / "no-such-folder").string() + "' '" + out.string() +
                              "' 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace morvendel::embed
