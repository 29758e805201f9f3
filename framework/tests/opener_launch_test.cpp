// The link opener's real launcher: GIO finds the desktop's default application for the URL's
// scheme and starts it with the URL. The desktop here is a private folder with one handler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "framework/plugins/opener_plugin.hpp"

namespace morvendel::framework::plugins {
namespace {

namespace fs = std::filesystem;

class DefaultHandler : public ::testing::Test {
 protected:
  // GIO reads these folders once, so they are set before its first use in this process.
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("morvendel-opener-" + std::to_string(::getpid()));
    const auto& root = root_;
    fs::create_directories(root / "data" / "applications");
    fs::create_directories(root / "config");
    fs::create_directories(root / "none");
    std::ofstream{root / "record.sh"} << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (root / "opened").string() << ".tmp\"\n"
                                      << "mv \"" << (root / "opened").string() << ".tmp\" \""
                                      << (root / "opened").string() << "\"\n";
    fs::permissions(root / "record.sh", fs::perms::owner_all);
    std::ofstream{root / "data" / "applications" / "morvendel-test-handler.desktop"}
        << "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" << (root / "record.sh").string()
        << " %u\nMimeType=x-scheme-handler/tel;\n";
    std::ofstream{root / "config" / "mimeapps.list"}
        << "[Default Applications]\nx-scheme-handler/tel=morvendel-test-handler.desktop\n";
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root / "none").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root / "none").c_str(), 1);
  }

  static void TearDownTestSuite() { fs::remove_all(root_); }

  static std::optional<std::string> wait_for_opened() {
    auto path = root_ / "opened";
    for (int i = 0; i < 100 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds{50});
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream file{path};
    return std::string{std::istreambuf_iterator<char>{file}, {}};
  }

  inline static fs::path root_;
};

TEST_F(DefaultHandler, StartsTheSchemesApplicationWithTheUrl) {
  auto opened = open_with_default_handler("tel:+4930123456");
  ASSERT_TRUE(opened.has_value()) << opened.error();
  EXPECT_EQ(wait_for_opened(), "tel:+4930123456");
}

TEST_F(DefaultHandler, ASchemeWithoutAnApplicationGivesGiosError) {
  auto opened = open_with_default_handler("mailto:someone@morvendel.example");
  ASSERT_FALSE(opened.has_value());
  EXPECT_FALSE(opened.error().empty());
}

}  // namespace
}  // namespace morvendel::framework::plugins
