#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/commands/game_text_decoder.hpp"

namespace morvendel::shell {
namespace {

struct Case {
  const char* what;
  std::vector<std::string> receives;
  std::vector<std::string> texts;  // one per receive
};

TEST(GameTextDecoder, TurnsReceivesIntoText) {
  const Case cases[] = {
      {"plain UTF-8 unchanged", {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x89"}, {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x89"}},
      {"two-byte character split", {"caf\xC3", "\xA9!"}, {"caf", "\xC3\xA9!"}},
      {"only a beginning", {"\xE2\x82", "\xAC"}, {"", "\xE2\x82\xAC"}},
      {"four bytes in three receives", {"a\xF0", "\x9F\x90", "\x89z"}, {"a", "", "\xF0\x9F\x90\x89z"}},
      {"lone E9 as Latin-1", {"caf\xE9."}, {"caf\xC3\xA9."}},
      {"lone 80 as Latin-1", {"\x80"}, {"\xC2\x80"}},
      {"lone FF", {"\xFF"}, {"\xC3\xBF"}},
      // E9 begins a three-byte character, so it waits for its end until a byte shows it cannot be one.
      {"E9 at the end waits", {"caf\xE9", " x"}, {"caf", "\xC3\xA9 x"}},
      {"overlong lead C0", {"\xC0\x80"}, {"\xC3\x80\xC2\x80"}},
      {"surrogate ED A0 80", {"\xED\xA0\x80"}, {"\xC3\xAD\xC2\xA0\xC2\x80"}},
      {"broken three-byte prefix", {"\xF0\x90\x80" "A"}, {"\xC3\xB0\xC2\x90\xC2\x80" "A"}},
      {"NUL and line ends pass", {std::string{"a\0b\r\n", 5}}, {std::string{"a\0b\r\n", 5}}},
  };
  for (const auto& c : cases) {
    GameTextDecoder decoder;
    ASSERT_EQ(c.receives.size(), c.texts.size()) << c.what;
    for (std::size_t i = 0; i < c.receives.size(); ++i) {
      EXPECT_EQ(decoder.decode(c.receives[i]), c.texts[i]) << c.what << ", receive " << i;
    }
    EXPECT_EQ(decoder.pending(), "") << c.what;
  }
}

TEST(GameTextDecoder, HoldsBackAtMostTheIncompleteCharacter) {
  GameTextDecoder decoder;
  EXPECT_EQ(decoder.decode("ok \xF0\x9F\x90"), "ok ");
  EXPECT_EQ(decoder.pending(), "\xF0\x9F\x90");
}

}  // namespace
}  // namespace morvendel::shell
