#include "framework/asset_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "context/embed/gen/content_digest.hpp"
#ifdef MORVENDEL_WEB_DIST_DIR
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "context/embed/embedded_files.hpp"
#endif
#include "context/embed/gen/table_model.hpp"
#include "context/embed/tests/independent_digest.hpp"

namespace morvendel::framework {
namespace {

using embed::testing::independent_sha256_source;

using embed::SourceFile;

constexpr std::string_view base_policy =
    "default-src 'self'; connect-src 'self' ipc: https://morvendel.example "
    "wss://morvendel.example; img-src 'self' data: https:; style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:; script-src 'self'";

SourceFile text_file(std::string path, std::string_view text) {
  return {std::move(path), std::vector<std::uint8_t>(text.begin(), text.end())};
}

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

constexpr std::string_view page_text =
    "<!doctype html><script type=module src=./assets/app.js></script>";
constexpr std::string_view app_text = "console.log('app');\n";
constexpr std::string_view sw_text = "self.skipWaiting();\n";

// A small site with every kind of fallback target; sorted as the folder walk gives it.
std::vector<SourceFile> site() {
  return {
      text_file("/.htaccess", "RewriteEngine On\n"),
      text_file("/about.html", "<p>about</p>"),
      text_file("/assets/app.js", app_text),
      text_file("/assets/broken.css", "p { color: red }"),
      text_file("/assets/font.eot", "EOT font bytes"),
      text_file("/docs/index.html", "<p>docs</p>"),
      text_file("/icons/icon-192.png", "PNG bytes"),
      text_file("/index.html", page_text),
      text_file("/styled.html", "<style>p{}</style>"),
      text_file("/sw.js", sw_text),
  };
}

class AssetServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto built = embed::build_table_model(site());
    ASSERT_TRUE(built.has_value()) << built.error();
    model_ = std::move(*built);
    for (const embed::ModelEntry& entry : model_.entries) {
      if (entry.path == "/assets/broken.css")
        model_.streams[entry.stream] = bytes_of("\x1b\xff\xff garbage");
    }
    view_.emplace(model_);
  }
  AssetResponse serve(std::string_view path) const {
    return serve_asset(view_->table(), path, base_policy);
  }

  embed::TableModel model_;
  std::optional<embed::TableView> view_;
};

struct RouteCase {
  std::string_view asked;
  std::string_view served;
};

TEST_F(AssetServerTest, ResolvesAskedPathsInTheFixedOrder) {
  const RouteCase cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/about", "/about.html"},      // + ".html"
      {"/about/", "/about.html"},     // one trailing "/" goes first
      {"/docs", "/docs/index.html"},  // + "/index.html"
      {"/docs/", "/docs/index.html"},
      {"/icons", "/index.html"},  // a folder without an index falls back to the page
      {"/icons/", "/index.html"},
      {"/realms/main/players", "/index.html"},  // a route the page's history invents
      {"/Assets/app.js", "/index.html"},        // letter case must match exactly
      {"/assets/app.js", "/assets/app.js"},
      {"/assets/app.js?v=3", "/assets/app.js"},
      {"/assets/font.eot?v=0.1.0#iefix", "/assets/font.eot"},
      {"/assets/font.eot#iefix", "/assets/font.eot"},
      {"/?page=2", "/index.html"},
      {"/assets//app.js", "/assets/app.js"},
      {"/.htaccess", "/.htaccess"},
  };
  for (const RouteCase& c : cases) {
    const AssetResponse response = serve(c.asked);
    EXPECT_EQ(response.status, 200) << c.asked;
    EXPECT_EQ(response.served_path, c.served) << c.asked;
  }
}

TEST_F(AssetServerTest, EveryPageServedCarriesThePolicyWhateverWasAsked) {
  const std::string index_policy = std::string(base_policy) + " " + embed::sha256_source(app_text) +
                                   " " + embed::sha256_source(sw_text);
  for (std::string_view asked : {"/", "/index.html", "/icons", "/no/such/route", "/Index.html"}) {
    const AssetResponse response = serve(asked);
    EXPECT_EQ(response.body, bytes_of(page_text)) << asked;
    EXPECT_EQ(response.content_type, "text/html; charset=utf-8") << asked;
    EXPECT_EQ(response.content_security_policy, index_policy) << asked;
  }
  EXPECT_TRUE(serve("/about").content_security_policy.has_value());
  EXPECT_TRUE(serve("/docs").content_security_policy.has_value());
}

TEST_F(AssetServerTest, OtherFilesCarryNoPolicy) {
  for (std::string_view asked : {"/assets/app.js", "/sw.js", "/icons/icon-192.png", "/.htaccess"}) {
    EXPECT_EQ(serve(asked).content_security_policy, std::nullopt) << asked;
  }
}

TEST_F(AssetServerTest, InlineStyleDigestsGoToStyleSrc) {
  const auto policy = serve("/styled").content_security_policy;
  ASSERT_TRUE(policy.has_value());
  EXPECT_NE(policy->find("style-src 'self' 'unsafe-inline' " +
                         embed::sha256_source(std::string_view{"p{}"})),
            std::string::npos)
      << *policy;
}

TEST_F(AssetServerTest, FilesAreServedWithTheirBytesAndType) {
  const AssetResponse script = serve("/assets/app.js?v=1");
  EXPECT_EQ(script.body, bytes_of(app_text));
  EXPECT_EQ(script.content_type, "text/javascript; charset=utf-8");
  const AssetResponse font = serve("/assets/font.eot?v=0.1.0#iefix");
  EXPECT_EQ(font.body, bytes_of("EOT font bytes"));
  EXPECT_EQ(font.content_type, "application/vnd.ms-fontobject");
}

TEST_F(AssetServerTest, AStreamThatDoesNotDecodeIsAServerError) {
  const AssetResponse response = serve("/assets/broken.css");
  EXPECT_EQ(response.status, 500);
  EXPECT_TRUE(response.body.empty());
  EXPECT_EQ(response.content_security_policy, std::nullopt);
}

TEST(AssetServer, ATableWithoutThePageAnswersNotFound) {
  const std::vector<SourceFile> files = {text_file("/sw.js", sw_text)};
  const auto model = embed::build_table_model(files);
  ASSERT_TRUE(model.has_value());
  const embed::TableView view(*model);
  const AssetResponse response = serve_asset(view.table(), "/anything", base_policy);
  EXPECT_EQ(response.status, 404);
  EXPECT_TRUE(response.body.empty());
}

TEST(AssetContentType, FollowsTheExtension) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-D4.js", "text/javascript; charset=utf-8"},
      {"/assets/index-B.css", "text/css; charset=utf-8"},
      {"/manifest.json", "application/json"},
      {"/site.webmanifest", "application/manifest+json"},
      {"/assets/font.svg", "image/svg+xml"},
      {"/assets/font.ttf", "font/ttf"},
      {"/assets/font.woff", "font/woff"},
      {"/assets/font.woff2", "font/woff2"},
      {"/assets/font.eot", "application/vnd.ms-fontobject"},
      {"/icons/icon-192.png", "image/png"},
      {"/ICONS/ICON.PNG", "image/png"},
      {"/images/gold.gif", "image/gif"},
      {"/favicon.ico", "image/x-icon"},
      {"/.htaccess", "application/octet-stream"},
      {"/README", "application/octet-stream"},
      {"/archive.js.map", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

TEST(AssetPolicy, DigestsJoinTheirDirectives) {
  const std::vector<std::string_view> scripts = {"'sha256-A'", "'sha256-B'"};
  const std::vector<std::string_view> styles = {"'sha256-C'"};
  EXPECT_EQ(
      policy_with_digests("default-src 'self'; script-src 'self'; style-src 'self'", scripts,
                          styles),
      "default-src 'self'; script-src 'self' 'sha256-A' 'sha256-B'; style-src 'self' 'sha256-C'");
  EXPECT_EQ(policy_with_digests("script-src 'self'", {}, {}), "script-src 'self'");
  // Without script-src, scripts follow default-src: the new directive must keep its sources.
  EXPECT_EQ(policy_with_digests("default-src 'self' data:", scripts, {}),
            "default-src 'self' data:; script-src 'self' data: 'sha256-A' 'sha256-B'");
}

#ifdef MORVENDEL_WEB_DIST_DIR
// The real table, as the program serves it.

std::vector<std::uint8_t> read_dist_file(std::string_view path) {
  std::ifstream in(std::filesystem::path(MORVENDEL_WEB_DIST_DIR) / path.substr(1),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every script file of the table in path order, the order in which the page's policy names them.
std::vector<std::string_view> script_paths() {
  std::vector<std::string_view> paths;
  for (const embed::StoredFile& file : embed::list_files(embed::embedded_file_table())) {
    if (file.path.ends_with(".js")) paths.push_back(file.path);
  }
  std::ranges::sort(paths);
  return paths;
}

std::string_view directive(std::string_view policy, std::string_view name) {
  const std::size_t at = policy.find(std::string(name) + " ");
  if (at == std::string_view::npos) return {};
  return policy.substr(at, policy.find(';', at) - at);
}

TEST(RealSite, ThePageAnswersEveryUnknownPathWithThePolicyAndEveryScriptDigest) {
  ASSERT_GE(sodium_init(), 0);
  const auto& table = embed::embedded_file_table();
  std::string expected_script_src = "script-src 'self'";
  for (std::string_view script : script_paths()) {
    const AssetResponse response = serve_asset(table, script, base_policy);
    ASSERT_EQ(response.status, 200) << script;
    expected_script_src += " " + independent_sha256_source(response.body);
  }
  ASSERT_NE(expected_script_src.find("sha256"), std::string::npos);

  for (std::string_view asked :
       {"/", "/index.html", "/icons", "/icons/", "/realms/main/cards", "/Index.html"}) {
    const AssetResponse response = serve_asset(table, asked, base_policy);
    EXPECT_EQ(response.status, 200) << asked;
    EXPECT_EQ(response.served_path, "/index.html") << asked;
    EXPECT_EQ(response.body, read_dist_file("/index.html")) << asked;
    ASSERT_TRUE(response.content_security_policy.has_value()) << asked;
    EXPECT_EQ(directive(*response.content_security_policy, "script-src"), expected_script_src)
        << asked;
    EXPECT_EQ(directive(*response.content_security_policy, "style-src"),
              "style-src 'self' 'unsafe-inline'");
  }
}

TEST(RealSite, SharedImagesAnswerTheSameBytes) {
  const auto& table = embed::embedded_file_table();
  const AssetResponse morclient = serve_asset(table, "/morclient/gold.gif", base_policy);
  const AssetResponse images = serve_asset(table, "/images/gold.gif", base_policy);
  EXPECT_EQ(morclient.served_path, "/morclient/gold.gif");
  EXPECT_EQ(morclient.content_type, "image/gif");
  EXPECT_EQ(morclient.body, images.body);
  EXPECT_EQ(morclient.body, read_dist_file("/images/gold.gif"));
}

TEST(RealSite, FontsAskedWithQueryAndFragmentAreServedAsFonts) {
  const auto& table = embed::embedded_file_table();
  int fonts = 0;
  for (const embed::StoredFile& file : embed::list_files(table)) {
    if (!file.path.starts_with("/assets/rpg-icons-")) continue;
    ++fonts;
    const std::string asked = std::string(file.path) + "?v=0.1.0#iefix";
    const AssetResponse response = serve_asset(table, asked, base_policy);
    EXPECT_EQ(response.served_path, file.path) << asked;
    EXPECT_EQ(response.body, read_dist_file(file.path)) << asked;
    EXPECT_EQ(response.content_type, "font/ttf") << asked;
    EXPECT_FALSE(response.content_security_policy.has_value());
  }
  EXPECT_EQ(fonts, 1) << "the icon font";
}
#endif

}  // namespace
}  // namespace morvendel::framework
