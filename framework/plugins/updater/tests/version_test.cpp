#include <gtest/gtest.h>

#include "framework/plugins/updater/version.hpp"

namespace morvendel::framework::updater {
namespace {

struct Ordering {
  const char* newer;
  const char* older;
};

class VersionOrder : public ::testing::TestWithParam<Ordering> {};

TEST_P(VersionOrder, NewerRanksAboveOlder) {
  auto newer = parse_version(GetParam().newer);
  auto older = parse_version(GetParam().older);
  ASSERT_TRUE(newer) << newer.error();
  ASSERT_TRUE(older) << older.error();
  EXPECT_GT(*newer, *older);
  EXPECT_LT(*older, *newer);
}

INSTANTIATE_TEST_SUITE_P(Precedence, VersionOrder,
                         ::testing::Values(Ordering{"1.6.20", "1.6.19"},  //
                                           Ordering{"1.10.0", "1.9.9"},   // numbers, not text
                                           Ordering{"2.0.0", "1.99.99"},  //
                                           Ordering{"1.6.19", "1.6.19-rc.1"},
                                           Ordering{"1.6.19-rc.2", "1.6.19-rc.1"},
                                           Ordering{"1.6.19-rc.10", "1.6.19-rc.9"},
                                           Ordering{"1.6.19-beta", "1.6.19-alpha.9"},
                                           Ordering{"1.6.19-alpha.1", "1.6.19-alpha"},  // more identifiers
                                           Ordering{"1.6.19-alpha.beta", "1.6.19-alpha.1"},  // text above numbers
                                           Ordering{"1.6.19-rc.1", "1.6.18"}));

TEST(Version, BuildMetadataDoesNotCount) {
  EXPECT_EQ(*parse_version("1.6.19+build.7"), *parse_version("1.6.19"));
  EXPECT_EQ(*parse_version("1.6.19+a"), *parse_version("1.6.19+b"));
}

TEST(Version, TextRoundTrips) {
  for (const char* text : {"0.0.0", "1.6.19", "1.6.19-rc.1", "1.6.19-rc.1+exp.sha.5114f85", "10.20.30+7"}) {
    auto version = parse_version(text);
    ASSERT_TRUE(version) << text;
    EXPECT_EQ(version->text(), text);
  }
}

TEST(Version, MalformedTextsAreRefused) {
  for (const char* text : {"", "1", "1.6", "1.6.19.1", "v1.6.19", "01.6.19", "1.06.19", "1.6.x", "1.6.19-",
                           "1.6.19+", "1.6.19-rc..1", "1.6.19-rc.01", "1.6.19-r c", " 1.6.19", "1.6.-1",
                           "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_version(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace morvendel::framework::updater
