#include "framework/plugins/updater/signed_release.hpp"

#include <gtest/gtest.h>

namespace morvendel::framework::updater {
namespace {

Version version(std::string_view text) { return parse_version(text).value(); }

TEST(SignedRelease, TheTrustedCommentMustNameTheOfferedVersionAndItMustBeNewer) {
  struct Case {
    const char* comment;
    const char* offered;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {"version:1.6.20 file:morvendel-1.6.20-linux-x86_64", "1.6.20", nullptr},
      {"file:morvendel version:1.6.20", "1.6.20", nullptr},
      {"  version:2.0.0-rc.1\t", "2.0.0-rc.1", nullptr},
      {"version:1.6.20+build.7 file:x", "1.6.20", nullptr},  // build metadata never counts
      {"version:1.6.18 file:x", "9.9.9", "the signature is for version 1.6.18, not for the offered 9.9.9"},
      {"version:1.6.20-rc.1", "1.6.20", "the signature is for version 1.6.20-rc.1, not for the offered 1.6.20"},
      {"version:1.6.19", "1.6.19", "the signed version 1.6.19 is not newer than the running 1.6.19"},
      {"version:1.6.19-rc.1", "1.6.19-rc.1", "the signed version 1.6.19-rc.1 is not newer than the running 1.6.19"},
      {"timestamp:1700000000 file:x hashed", "1.6.20", "the signature names no version"},
      {"", "1.6.20", "the signature names no version"},
      {"myversion:1.6.20", "1.6.20", "the signature names no version"},
      {"version:1.6.20 version:1.6.20", "1.6.20", "the signature names more than one version"},
      {"version: 1.6.20", "1.6.20", "the signature's version is not a version: "},
  };
  const auto running = version("1.6.19");
  for (const auto& c : cases) {
    auto checked = check_signed_version(c.comment, version(c.offered), running);
    if (c.error == nullptr) {
      EXPECT_TRUE(checked.has_value()) << c.comment << ": " << checked.error();
    } else {
      ASSERT_FALSE(checked.has_value()) << c.comment;
      EXPECT_EQ(checked.error(), c.error) << c.comment;
    }
  }
}

}  // namespace
}  // namespace morvendel::framework::updater
