#include <gtest/gtest.h>

#include "framework/channel/top_frame_key.hpp"

namespace morvendel::framework {
namespace {

const std::string page_key(32, 'a');
const std::string frame_key(32, 'b');

nlohmann::json call_with(const std::string& key) { return {{"cmd", "plugin:app|version"}, {"key", key}}; }

TEST(TopFrameKey, OnlyTheFirstIntroductionOfADocumentCounts) {
  TopFrameKey key;
  EXPECT_FALSE(key.admits(call_with(page_key)));  // nobody has introduced itself yet
  EXPECT_TRUE(key.introduce(page_key));
  EXPECT_FALSE(key.introduce(frame_key));  // a frame comes after the page's own script
  EXPECT_TRUE(key.admits(call_with(page_key)));
  EXPECT_FALSE(key.admits(call_with(frame_key)));
  EXPECT_FALSE(key.admits({{"cmd", "plugin:app|version"}}));
  EXPECT_FALSE(key.admits({{"cmd", "plugin:app|version"}, {"key", 7}}));
}

TEST(TopFrameKey, ANewDocumentIntroducesItselfAnew) {
  TopFrameKey key;
  ASSERT_TRUE(key.introduce(page_key));
  key.forget();
  EXPECT_FALSE(key.admits(call_with(page_key)));
  EXPECT_TRUE(key.introduce(frame_key));
  EXPECT_TRUE(key.admits(call_with(frame_key)));
}

TEST(TopFrameKey, AShortKeyIsRefused) {
  TopFrameKey key;
  EXPECT_FALSE(key.introduce(""));
  EXPECT_FALSE(key.introduce("abc"));
  EXPECT_FALSE(key.admits(call_with("")));
}

}  // namespace
}  // namespace morvendel::framework
