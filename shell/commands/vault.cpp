#include "shell/commands/vault.hpp"

#include "shell/commands/vault_rules.hpp"

namespace morvendel::shell {
namespace {

using EntryFor = std::expected<CredentialEntry, std::string> (*)(std::string_view, std::string_view);
using Rule = bool (*)(std::string_view);

std::expected<CredentialEntry, std::string> entry_for_user(std::string_view service, std::string_view realm,
                                                           std::string_view suffix) {
  if (!is_known_realm(realm)) return std::unexpected{"Unknown realm " + std::string{realm}};
  return CredentialEntry{std::string{service}, std::string{realm} + std::string{suffix}};
}

OptionalText get_checked(CredentialStore& store, std::string_view service, std::string_view realm, EntryFor entry_for,
                         Rule rule) {
  auto entry = entry_for(service, realm);
  if (!entry) return std::unexpected{entry.error()};
  auto stored = store.read(*entry);
  if (!stored) {
    if (stored.error().kind == CredentialFailure::not_found) return std::nullopt;
    return std::unexpected{stored.error().text};
  }
  if (rule(*stored)) return std::move(*stored);
  // Whatever else was left under this entry is of no use to the page; it is cleared.
  (void)store.remove(*entry);
  return std::nullopt;
}

Done set_checked(CredentialStore& store, std::string_view service, std::string_view realm, std::string_view text,
                 EntryFor entry_for, Rule rule, std::string_view refusal) {
  if (!rule(text)) return std::unexpected{std::string{refusal}};
  auto entry = entry_for(service, realm);
  if (!entry) return std::unexpected{entry.error()};
  if (auto written = store.write(*entry, text); !written) return std::unexpected{written.error().text};
  return {};
}

Done delete_entry(CredentialStore& store, std::string_view service, std::string_view realm, EntryFor entry_for) {
  auto entry = entry_for(service, realm);
  if (!entry) return std::unexpected{entry.error()};
  auto removed = store.remove(*entry);
  if (!removed && removed.error().kind != CredentialFailure::not_found) return std::unexpected{removed.error().text};
  return {};
}

}  // namespace

std::expected<CredentialEntry, std::string> sign_in_key_entry(std::string_view service, std::string_view realm) {
  return entry_for_user(service, realm, "");
}

std::expected<CredentialEntry, std::string> accounts_entry(std::string_view service, std::string_view realm) {
  return entry_for_user(service, realm, ".accounts");
}

OptionalText signin_key_get(CredentialStore& store, std::string_view service, std::string_view realm) {
  return get_checked(store, service, realm, sign_in_key_entry, is_valid_signin_key);
}

Done signin_key_set(CredentialStore& store, std::string_view service, std::string_view realm, std::string_view key) {
  return set_checked(store, service, realm, key, sign_in_key_entry, is_valid_signin_key, "Not a sign-in key.");
}

Done signin_key_delete(CredentialStore& store, std::string_view service, std::string_view realm) {
  return delete_entry(store, service, realm, sign_in_key_entry);
}

OptionalText signin_keys_get(CredentialStore& store, std::string_view service, std::string_view realm) {
  return get_checked(store, service, realm, accounts_entry, is_valid_accounts_doc);
}

Done signin_keys_set(CredentialStore& store, std::string_view service, std::string_view realm, std::string_view doc) {
  return set_checked(store, service, realm, doc, accounts_entry, is_valid_accounts_doc, "Not a list of sign-in keys.");
}

Done signin_keys_delete(CredentialStore& store, std::string_view service, std::string_view realm) {
  return delete_entry(store, service, realm, accounts_entry);
}

}  // namespace morvendel::shell
