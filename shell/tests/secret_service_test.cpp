// Runs on a private session bus (with_secret_service.sh): the WithKeyring and LockedKeyring
// cases with a fresh, unlocked gnome-keyring, the NoSecretService cases with nothing serving
// the Secret Service.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include "shell/commands/secret_service_store.hpp"
#include "shell/commands/vault.hpp"

namespace morvendel::shell {
namespace {

// What a get answers: the stored text, or nothing.
const OptionalText absent = std::optional<std::string>{};
OptionalText stored(const std::string& text) { return std::optional{text}; }

constexpr std::string_view service = "example.morvendel.test";
const std::string key_one(64, 'd');
const std::string key_two(64, 'e');
const std::string doc = R"({"v":2,"accounts":[{"name":"Aria","key":")" + key_one + R"(","used":1700000000000}]})";

CredentialEntry key_entry(std::string_view realm) { return *sign_in_key_entry(service, realm); }

// How many items the Secret Service holds for the entry, asked directly.
int items_for(const CredentialEntry& entry) {
  // The form another program would look for: the generic schema, service and user name.
  static const SecretSchema schema = {"org.freedesktop.Secret.Generic",
                                      SECRET_SCHEMA_NONE,
                                      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"username", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  GError* error = nullptr;
  GHashTable* attributes = secret_attributes_build(&schema, "service", entry.service.c_str(), "username",
                                                   entry.user.c_str(), nullptr);
  GList* items = secret_service_search_sync(nullptr, &schema, attributes, SECRET_SEARCH_ALL, nullptr, &error);
  g_hash_table_unref(attributes);
  if (error != nullptr) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return -1;
  }
  int count = static_cast<int>(g_list_length(items));
  g_list_free_full(items, g_object_unref);
  return count;
}

TEST(WithKeyring, SigninKeyRoundTrip) {
  SecretServiceStore store;
  EXPECT_EQ(signin_key_get(store, service, "main"), absent);
  ASSERT_TRUE(signin_key_set(store, service, "main", key_one).has_value());
  ASSERT_TRUE(signin_key_set(store, service, "main", key_two).has_value());
  EXPECT_EQ(items_for(key_entry("main")), 1) << "a second set replaces the item";
  EXPECT_EQ(signin_key_get(store, service, "main"), stored(key_two));
  EXPECT_EQ(signin_key_get(store, service, "test"), absent);
  ASSERT_TRUE(signin_key_delete(store, service, "main").has_value());
  EXPECT_EQ(items_for(key_entry("main")), 0);
  EXPECT_TRUE(signin_key_delete(store, service, "main").has_value()) << "deleting nothing answers null";
}

TEST(WithKeyring, AccountsDocumentRoundTrip) {
  SecretServiceStore store;
  ASSERT_TRUE(signin_keys_set(store, service, "test", doc).has_value());
  ASSERT_TRUE(signin_key_set(store, service, "test", key_one).has_value());
  EXPECT_EQ(items_for(*accounts_entry(service, "test")), 1);
  EXPECT_EQ(signin_keys_get(store, service, "test"), stored(doc));
  ASSERT_TRUE(signin_keys_delete(store, service, "test").has_value());
  EXPECT_EQ(signin_keys_get(store, service, "test"), absent);
  EXPECT_EQ(signin_key_get(store, service, "test"), stored(key_one)) << "the key entry is a separate item";
  EXPECT_TRUE(signin_keys_delete(store, service, "test").has_value());
  ASSERT_TRUE(signin_key_delete(store, service, "test").has_value());
}

TEST(WithKeyring, MissingEntryIsNotFound) {
  SecretServiceStore store;
  auto read = store.read(key_entry("main"));
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().kind, CredentialFailure::not_found);
  EXPECT_EQ(read.error().text, "No matching entry found in secure storage");
  auto removed = store.remove(key_entry("main"));
  ASSERT_FALSE(removed.has_value());
  EXPECT_EQ(removed.error().kind, CredentialFailure::not_found);
}

TEST(WithKeyring, TextLeftByAnotherProgramIsCheckedOnRead) {
  SecretServiceStore store;
  ASSERT_TRUE(store.write(key_entry("main"), "word").has_value());
  EXPECT_EQ(signin_key_get(store, service, "main"), absent);
  EXPECT_EQ(items_for(key_entry("main")), 0) << "a text that is no sign-in key is removed";

  ASSERT_TRUE(store.write(key_entry("test"), std::string_view{"\xFF\xFE\x00\x01", 4}).has_value());
  EXPECT_EQ(signin_key_get(store, service, "test").error(), "Data is not UTF-8 encoded");
  EXPECT_EQ(items_for(key_entry("test")), 1) << "a text that cannot be read is kept";
  ASSERT_TRUE(signin_key_delete(store, service, "test").has_value());
}

TEST(LockedKeyring, ALockedCollectionIsNoAccess) {
  SecretServiceStore store;
  ASSERT_TRUE(signin_key_set(store, service, "main", key_one).has_value());
  GError* error = nullptr;
  SecretService* secret_service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  ASSERT_EQ(error, nullptr) << error->message;
  SecretCollection* collection =
      secret_collection_for_alias_sync(secret_service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_EQ(error, nullptr) << error->message;
  GList* objects = g_list_append(nullptr, collection);
  // Nobody can answer the unlock prompt here: the collection stays locked.
  EXPECT_EQ(secret_service_lock_sync(secret_service, objects, nullptr, nullptr, &error), 1);
  g_list_free_full(objects, g_object_unref);
  g_object_unref(secret_service);

  const std::string no_access = "Couldn't access platform secure storage: ";
  auto got = signin_key_get(store, service, "main");
  ASSERT_FALSE(got.has_value()) << "a locked key is no missing key";
  EXPECT_TRUE(got.error().starts_with(no_access)) << got.error();
  auto set = signin_key_set(store, service, "main", key_two);
  ASSERT_FALSE(set.has_value());
  EXPECT_TRUE(set.error().starts_with(no_access)) << set.error();
  auto deleted = signin_key_delete(store, service, "main");
  ASSERT_FALSE(deleted.has_value());
  EXPECT_TRUE(deleted.error().starts_with(no_access)) << deleted.error();
}

TEST(NoSecretService, EveryCommandReportsNoAccess) {
  SecretServiceStore store;
  const std::string no_access =
      "Couldn't access platform secure storage: The name org.freedesktop.secrets was not provided by any .service files";
  EXPECT_EQ(signin_key_get(store, service, "main").error(), no_access);
  EXPECT_EQ(signin_key_set(store, service, "main", key_one).error(), no_access);
  EXPECT_EQ(signin_key_delete(store, service, "main").error(), no_access);
  EXPECT_EQ(signin_keys_get(store, service, "test").error(), no_access);
  EXPECT_EQ(signin_keys_set(store, service, "test", doc).error(), no_access);
  EXPECT_EQ(signin_keys_delete(store, service, "test").error(), no_access);
}

}  // namespace
}  // namespace morvendel::shell
