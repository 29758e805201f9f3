#include <gtest/gtest.h>

#include "framework/plugins/updater/settings.hpp"
#include "minisign_cli.hpp"

namespace morvendel::framework::updater {
namespace {

// A real minisign public-key file (made once with `minisign -G`), base64 as the settings carry it.
constexpr const char* pubkey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgOUM2MENERTQzRkE2QURFNApSV1RrcmFZLzVNMWduRDZBczlhN091YjhKY3VqQW5WTmhVY0pPZHRkb1lWYzErU1YxdkxZTkZHNQo=";

nlohmann::json with_updater(nlohmann::json updater) { return {{"updater", std::move(updater)}}; }

TEST(UpdaterSettings, ReadsTheConfiguredForm) {
  auto settings = read_updater_settings(
      with_updater({{"endpoints", {"https://morvendel.example/client/desktop/latest.json"}},
                    {"pubkey", pubkey},
                    {"windows", {{"installMode", "passive"}}}}),
      TransportPolicy::https_only);
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->endpoints, std::vector<std::string>{"https://morvendel.example/client/desktop/latest.json"});
  EXPECT_EQ(key_id_text(settings->public_key.key_id), "9C60CDE43FA6ADE4");
  EXPECT_EQ(settings->installer_arguments, std::vector<std::string>{"--passive"});
}

TEST(UpdaterSettings, RefusesWhatItCannotUse) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    TransportPolicy policy;
    const char* error;
  };
  auto good = [](nlohmann::json change) {
    nlohmann::json updater = {{"endpoints", {"https://site.example/latest.json"}},
                              {"pubkey", pubkey},
                              {"windows", {{"installMode", "passive"}}}};
    updater.merge_patch(change);
    return with_updater(updater);
  };
  const Case cases[] = {
      {"no updater entry", nlohmann::json::object(), TransportPolicy::http_allowed, "no updater settings"},
      {"no endpoints", good({{"endpoints", nlohmann::json::array()}}), TransportPolicy::http_allowed, "no endpoints"},
      {"endpoint not text", good({{"endpoints", {5}}}), TransportPolicy::http_allowed, "not a text"},
      {"http in a release build", good({{"endpoints", {"http://site.example/latest.json"}}}),
       TransportPolicy::https_only, "only fetches over https"},
      {"file endpoint", good({{"endpoints", {"file:///etc/passwd"}}}), TransportPolicy::http_allowed,
       "only fetches over http or https"},
      {"no pubkey", good({{"pubkey", nullptr}}), TransportPolicy::http_allowed, "no pubkey"},
      {"pubkey not a key file", good({{"pubkey", testing::to_base64("hello")}}), TransportPolicy::http_allowed,
       "not a minisign public key file"},
      {"another install mode", good({{"windows", {{"installMode", "quiet"}}}}), TransportPolicy::http_allowed,
       "unsupported install mode \"quiet\""},
  };
  for (const auto& c : cases) {
    auto settings = read_updater_settings(c.settings, c.policy);
    ASSERT_FALSE(settings) << c.name;
    EXPECT_NE(settings.error().find(c.error), std::string::npos) << c.name << ": " << settings.error();
  }
}

TEST(TransportPolicy, SchemesByPolicy) {
  struct Case {
    const char* url;
    bool https_only_allows;
    bool http_allowed_allows;
  };
  for (auto [url, https_only, http_allowed] : {
           Case{"https://site.example/latest.json", true, true},
           Case{"HTTPS://site.example/latest.json", true, true},
           Case{"http://127.0.0.1:8080/latest.json", false, true},
           Case{"ftp://site.example/latest.json", false, false},
           Case{"file:///tmp/latest.json", false, false},
           Case{"httpsx://site.example/", false, false},
           Case{"", false, false},
       }) {
    EXPECT_EQ(check_update_url(url, TransportPolicy::https_only).has_value(), https_only) << url;
    EXPECT_EQ(check_update_url(url, TransportPolicy::http_allowed).has_value(), http_allowed) << url;
  }
}

TEST(TransportPolicy, ThisBuildAllowsHttpOnlyWhenItIsNotARelease) {
#ifdef MORVENDEL_RELEASE
  EXPECT_EQ(build_transport_policy(), TransportPolicy::https_only);
#else
  EXPECT_EQ(build_transport_policy(), TransportPolicy::http_allowed);
#endif
}

}  // namespace
}  // namespace morvendel::framework::updater
