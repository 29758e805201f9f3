#pragma once
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "shell/commands/credential_store.hpp"

namespace morvendel::shell {

// The sign-in key entry of a realm (user: the realm), or "Unknown realm <realm>".
std::expected<CredentialEntry, std::string> sign_in_key_entry(std::string_view service, std::string_view realm);
// The accounts entry of a realm (user: the realm followed by ".accounts"), or "Unknown realm <realm>".
std::expected<CredentialEntry, std::string> accounts_entry(std::string_view service, std::string_view realm);

// The sign-in key commands; `service` is the application identifier. Reads hand back nothing when the
// entry is missing, and remove a stored text that fails its rule.
using OptionalText = std::expected<std::optional<std::string>, std::string>;
using Done = std::expected<void, std::string>;

OptionalText signin_key_get(CredentialStore& store, std::string_view service, std::string_view realm);
Done signin_key_set(CredentialStore& store, std::string_view service, std::string_view realm, std::string_view key);
Done signin_key_delete(CredentialStore& store, std::string_view service, std::string_view realm);

OptionalText signin_keys_get(CredentialStore& store, std::string_view service, std::string_view realm);
Done signin_keys_set(CredentialStore& store, std::string_view service, std::string_view realm, std::string_view doc);
Done signin_keys_delete(CredentialStore& store, std::string_view service, std::string_view realm);

}  // namespace morvendel::shell
