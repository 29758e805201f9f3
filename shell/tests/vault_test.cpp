#include <gtest/gtest.h>

#include "memory_credential_store.hpp"
#include "shell/commands/vault.hpp"

namespace morvendel::shell {
namespace {

// What a get answers: the stored text, or nothing.
const OptionalText absent = std::optional<std::string>{};
OptionalText stored(const std::string& text) { return std::optional{text}; }

using testing::MemoryCredentialStore;

constexpr std::string_view service = "example.morvendel.test";
const std::string key_one(64, '1');
const std::string key_two(64, '2');
const std::string doc_one = R"({"v":2,"accounts":[{"name":"Aria","key":")" + key_one + R"(","used":1}]})";
const std::string doc_two = R"({"v":2, "accounts":[]})";

MemoryCredentialStore::Key entry_key(std::string_view user) { return {std::string{service}, std::string{user}}; }

TEST(Vault, EntriesAreNamedByRealmAndKind) {
  auto key_entry = sign_in_key_entry(service, "main");
  ASSERT_TRUE(key_entry.has_value());
  EXPECT_EQ(key_entry->service, service);
  EXPECT_EQ(key_entry->user, "main");
  auto doc_entry = accounts_entry(service, "test");
  ASSERT_TRUE(doc_entry.has_value());
  EXPECT_EQ(doc_entry->user, "test.accounts");
  EXPECT_EQ(accounts_entry(service, "Main").error(), "Unknown realm Main");
}

TEST(Vault, KeySetGetDeleteRoundTrip) {
  MemoryCredentialStore store;
  EXPECT_EQ(signin_key_get(store, service, "main"), absent);
  ASSERT_TRUE(signin_key_set(store, service, "main", key_one).has_value());
  ASSERT_TRUE(signin_key_set(store, service, "main", key_two).has_value());
  EXPECT_EQ(signin_key_get(store, service, "main"), stored(key_two));
  EXPECT_EQ(signin_key_get(store, service, "test"), absent);
  EXPECT_EQ(store.secrets.size(), 1u);
  EXPECT_EQ(store.secrets.at(entry_key("main")), key_two);
  ASSERT_TRUE(signin_key_delete(store, service, "main").has_value());
  EXPECT_TRUE(store.secrets.empty());
  EXPECT_TRUE(signin_key_delete(store, service, "main").has_value()) << "deleting nothing answers null";
}

TEST(Vault, DocumentIsStoredExactlyAsSentAndKeptApartFromTheKey) {
  MemoryCredentialStore store;
  ASSERT_TRUE(signin_keys_set(store, service, "test", doc_two).has_value());
  ASSERT_TRUE(signin_key_set(store, service, "test", key_one).has_value());
  EXPECT_EQ(store.secrets.at(entry_key("test.accounts")), doc_two);
  EXPECT_EQ(signin_keys_get(store, service, "test"), stored(doc_two));
  ASSERT_TRUE(signin_keys_set(store, service, "test", doc_one).has_value());
  EXPECT_EQ(signin_keys_get(store, service, "test"), stored(doc_one));
  ASSERT_TRUE(signin_keys_delete(store, service, "test").has_value());
  EXPECT_EQ(signin_keys_get(store, service, "test"), absent);
  EXPECT_EQ(signin_key_get(store, service, "test"), stored(key_one));
  EXPECT_TRUE(signin_keys_delete(store, service, "main").has_value());
}

TEST(Vault, StoredTextThatFailsItsRuleIsRemovedAndReadAsAbsent) {
  MemoryCredentialStore store;
  store.secrets[entry_key("main")] = "word";
  store.secrets[entry_key("main.accounts")] = R"({"v":2.0,"accounts":[]})";
  EXPECT_EQ(signin_key_get(store, service, "main"), absent);
  EXPECT_EQ(signin_keys_get(store, service, "main"), absent);
  EXPECT_TRUE(store.secrets.empty());
}

TEST(Vault, ADocumentWhoseUsedIsAnyJsonNumberIsAnsweredAndKept) {
  MemoryCredentialStore store;
  const std::string doc = R"({"v":2,"accounts":[{"name":"Aria","key":")" + key_one + R"(","used":1e400}]})";
  store.secrets[entry_key("main.accounts")] = doc;
  EXPECT_EQ(signin_keys_get(store, service, "main"), stored(doc));
  EXPECT_EQ(store.secrets.at(entry_key("main.accounts")), doc);
}

TEST(Vault, UnreadableTextIsReportedAndKept) {
  MemoryCredentialStore store;
  store.secrets[entry_key("main")] = "\xFF\xFE";
  EXPECT_EQ(signin_key_get(store, service, "main").error(), "Data is not UTF-8 encoded");
  EXPECT_EQ(store.secrets.size(), 1u);
}

TEST(Vault, RefusalsComeBeforeTheRealmAndTouchNothing) {
  MemoryCredentialStore store;
  store.secrets[entry_key("main")] = key_one;
  struct Case {
    const char* what;
    Done outcome;
    std::string error;
  };
  Case cases[] = {
      {"short key, bad realm", signin_key_set(store, service, "Main", "abc"), "Not a sign-in key."},
      {"capital key", signin_key_set(store, service, "main", std::string(64, 'A')), "Not a sign-in key."},
      {"good key, bad realm", signin_key_set(store, service, "Main", key_two), "Unknown realm Main"},
      {"bad doc, bad realm", signin_keys_set(store, service, "main ", "[]"), "Not a list of sign-in keys."},
      {"good doc, bad realm", signin_keys_set(store, service, "main ", doc_two), "Unknown realm main "},
      {"delete, bad realm", signin_key_delete(store, service, "MAIN"), "Unknown realm MAIN"},
      {"delete doc, bad realm", signin_keys_delete(store, service, ""), "Unknown realm "},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.outcome.has_value()) << c.what;
    EXPECT_EQ(c.outcome.error(), c.error) << c.what;
  }
  EXPECT_EQ(signin_key_get(store, service, "Main").error(), "Unknown realm Main");
  EXPECT_EQ(signin_keys_get(store, service, "tes").error(), "Unknown realm tes");
  EXPECT_EQ(store.operations(), 0);
  EXPECT_EQ(store.secrets.at(entry_key("main")), key_one);
}

TEST(Vault, StoreFailuresReachThePageAsTheirText) {
  MemoryCredentialStore store;
  store.secrets[entry_key("main")] = "word";
  store.failure = credential_no_access("The name org.freedesktop.secrets was not provided by any .service files");
  const std::string no_access =
      "Couldn't access platform secure storage: The name org.freedesktop.secrets was not provided by any .service files";
  EXPECT_EQ(signin_key_get(store, service, "main").error(), no_access);
  EXPECT_EQ(signin_key_set(store, service, "main", key_one).error(), no_access);
  EXPECT_EQ(signin_key_delete(store, service, "main").error(), no_access);
  EXPECT_EQ(signin_keys_get(store, service, "main").error(), no_access);
  EXPECT_EQ(signin_keys_set(store, service, "main", doc_one).error(), no_access);
  EXPECT_EQ(signin_keys_delete(store, service, "main").error(), no_access);
  store.failure = credential_platform_failure("Object does not exist");
  EXPECT_EQ(signin_keys_get(store, service, "test").error(), "Platform secure storage failure: Object does not exist");
  EXPECT_EQ(store.removes, 2) << "a failed read deletes nothing";
  EXPECT_EQ(store.secrets.at(entry_key("main")), "word");
}

}  // namespace
}  // namespace morvendel::shell
