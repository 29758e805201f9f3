#include <gtest/gtest.h>

#include <string>

#include "framework/plugins/updater/manifest.hpp"

namespace morvendel::framework::updater {
namespace {

TEST(Manifest, ReadsEveryMemberAndPicksThisBuildsPlatform) {
  auto release = parse_manifest(R"({
    "version": "1.6.20",
    "notes": "Faster maps",
    "pub_date": "2025-03-01T12:00:00Z",
    "platforms": {
      "windows-x86_64": {"url": "https://example.invalid/setup.exe", "signature": "c2ln"},
      "linux-x86_64": {"url": "https://example.invalid/installer", "signature": "bGludXg="},
      "linux-aarch64": {"url": "https://example.invalid/installer-arm", "signature": "YXJt"}
    },
    "extra": [1, 2, 3]
  })");
  ASSERT_TRUE(release) << release.error();
  EXPECT_EQ(release->version.text(), "1.6.20");
  EXPECT_EQ(release->notes, "Faster maps");
  EXPECT_EQ(release->pub_date, "2025-03-01T12:00:00Z");
  auto package = package_for(*release, "linux-x86_64");
  ASSERT_TRUE(package) << package.error();
  EXPECT_EQ(package->url, "https://example.invalid/installer");
  EXPECT_EQ(package->signature, "bGludXg=");
}

TEST(Manifest, NotesAndDateMayBeAbsentOrNull) {
  auto release = parse_manifest(R"({"version": "2.0.0", "notes": null, "platforms": {}})");
  ASSERT_TRUE(release) << release.error();
  EXPECT_FALSE(release->notes);
  EXPECT_FALSE(release->pub_date);
}

TEST(Manifest, MissingPlatformIsAnErrorNamingTheTarget) {
  auto release = parse_manifest(R"({"version": "2.0.0", "platforms": {"windows-x86_64": {"url": "u", "signature": "s"}}})");
  ASSERT_TRUE(release);
  auto package = package_for(*release, "linux-x86_64");
  ASSERT_FALSE(package);
  EXPECT_NE(package.error().find("linux-x86_64"), std::string::npos) << package.error();
}

TEST(Manifest, ThisBuildHasATarget) {
  auto target = update_target();
  EXPECT_TRUE(target.starts_with("linux-") || target.starts_with("windows-")) << target;
}

TEST(Manifest, MalformedManifestsAreRefused) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string valid = R"({"version": "1.6.20", "platforms": {}})";
  for (const auto& [name, text] : {
           Case{"not JSON", "{version: 1.6.20}"},
           Case{"empty", ""},
           Case{"an array", R"([{"version": "1.6.20"}])"},
           Case{"no version", R"({"platforms": {}})"},
           Case{"numeric version", R"({"version": 1.6, "platforms": {}})"},
           Case{"version not semantic", R"({"version": "1.6", "platforms": {}})"},
           Case{"no platforms", R"({"version": "1.6.20"})"},
           Case{"platforms an array", R"({"version": "1.6.20", "platforms": []})"},
           Case{"entry not an object", R"({"version": "1.6.20", "platforms": {"linux-x86_64": "u"}})"},
           Case{"entry without url", R"({"version": "1.6.20", "platforms": {"linux-x86_64": {"signature": "s"}}})"},
           Case{"entry without signature", R"({"version": "1.6.20", "platforms": {"linux-x86_64": {"url": "u"}}})"},
           Case{"numeric notes", R"({"version": "1.6.20", "notes": 5, "platforms": {}})"},
           Case{"object date", R"({"version": "1.6.20", "pub_date": {}, "platforms": {}})"},
           Case{"text after the value", valid + "x"},
           Case{"NUL and text after the value", valid + std::string{"\0{\"x\":1}", 8}},
           Case{"NUL after the value", valid + std::string{"\0", 1}},
       }) {
    auto release = parse_manifest(text);
    ASSERT_FALSE(release) << name;
    EXPECT_TRUE(release.error().starts_with("the update manifest is invalid: ")) << name << ": " << release.error();
  }
}

}  // namespace
}  // namespace morvendel::framework::updater
