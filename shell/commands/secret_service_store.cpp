#include "shell/commands/secret_service_store.hpp"

#include <libsecret/secret.h>

#include <memory>

#include "shell/commands/utf8.hpp"

namespace morvendel::shell {
namespace {

const SecretSchema credential_schema = {
    "org.freedesktop.Secret.Generic",
    SECRET_SCHEMA_NONE,
    {
        {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"username", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

constexpr std::string_view locked_description = "the keyring that holds the entry is locked";

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
struct HashTableUnref {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ValueUnref {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct ItemListFree {
  void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
using AttributesPtr = std::unique_ptr<GHashTable, HashTableUnref>;
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;
using ItemsPtr = std::unique_ptr<GList, ItemListFree>;

// Fills a unique_ptr through a GError** out-parameter.
class ErrorSlot {
 public:
  explicit ErrorSlot(ErrorPtr& owner) : owner_{owner} {}
  ~ErrorSlot() { owner_.reset(raw_); }
  operator GError**() { return &raw_; }

 private:
  ErrorPtr& owner_;
  GError* raw_ = nullptr;
};

// No Secret Service on the bus and a locked collection mean the store cannot be reached;
// everything else the Secret Service or the bus reports is a failure of the store.
CredentialError classify(GError& error) {
  // The description without the bus's "GDBus.Error:<name>: " prefix.
  g_dbus_error_strip_remote_error(&error);
  bool unreachable = (error.domain == G_DBUS_ERROR && (error.code == G_DBUS_ERROR_SERVICE_UNKNOWN ||
                                                        error.code == G_DBUS_ERROR_NAME_HAS_NO_OWNER)) ||
                     (error.domain == SECRET_ERROR && error.code == SECRET_ERROR_IS_LOCKED);
  return unreachable ? credential_no_access(error.message) : credential_platform_failure(error.message);
}

AttributesPtr attributes_of(const CredentialEntry& entry) {
  return AttributesPtr{secret_attributes_build(&credential_schema, "service", entry.service.c_str(), "username",
                                               entry.user.c_str(), nullptr)};
}

// Every item of the entry, after the Secret Service has tried to unlock them.
std::expected<ItemsPtr, CredentialError> find_items(const CredentialEntry& entry, SecretSearchFlags flags) {
  auto attributes = attributes_of(entry);
  ErrorPtr error;
  ItemsPtr items{secret_service_search_sync(nullptr, &credential_schema, attributes.get(),
                                            static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | flags),
                                            nullptr, ErrorSlot{error})};
  if (error) return std::unexpected{classify(*error)};
  if (!items) return std::unexpected{credential_not_found()};
  for (GList* link = items.get(); link != nullptr; link = link->next) {
    if (secret_item_get_locked(SECRET_ITEM(link->data))) return std::unexpected{credential_no_access(locked_description)};
  }
  return items;
}

}  // namespace

std::expected<std::string, CredentialError> SecretServiceStore::read(const CredentialEntry& entry) {
  auto items = find_items(entry, SECRET_SEARCH_LOAD_SECRETS);
  if (!items) return std::unexpected{items.error()};
  auto* item = SECRET_ITEM(items->get()->data);
  ValuePtr value{secret_item_get_secret(item)};
  if (!value) {
    ErrorPtr error;
    bool loaded = secret_item_load_secret_sync(item, nullptr, ErrorSlot{error});
    if (error) return std::unexpected{classify(*error)};
    if (loaded) value.reset(secret_item_get_secret(item));
    if (!value) return std::unexpected{credential_platform_failure("the entry's secret could not be loaded")};
  }
  gsize length = 0;
  const gchar* bytes = secret_value_get(value.get(), &length);
  std::string text{bytes, length};
  if (!is_utf8(text)) return std::unexpected{credential_bad_text()};
  return text;
}

std::expected<void, CredentialError> SecretServiceStore::write(const CredentialEntry& entry, std::string_view secret) {
  ValuePtr value{secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain")};
  auto label = entry.user + "." + entry.service;
  ErrorPtr error;
  // Storing under the same attributes replaces the item that is there.
  bool stored = secret_password_store_binary_sync(&credential_schema, SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                  value.get(), nullptr, ErrorSlot{error}, "service",
                                                  entry.service.c_str(), "username", entry.user.c_str(), nullptr);
  if (error) return std::unexpected{classify(*error)};
  if (!stored) return std::unexpected{credential_platform_failure("the secret was not stored")};
  return {};
}

std::expected<void, CredentialError> SecretServiceStore::remove(const CredentialEntry& entry) {
  auto items = find_items(entry, SECRET_SEARCH_NONE);
  if (!items) return std::unexpected{items.error()};
  for (GList* link = items->get(); link != nullptr; link = link->next) {
    ErrorPtr error;
    secret_item_delete_sync(SECRET_ITEM(link->data), nullptr, ErrorSlot{error});
    if (error) return std::unexpected{classify(*error)};
  }
  return {};
}

}  // namespace morvendel::shell
