#pragma once
#include "shell/commands/credential_store.hpp"

namespace morvendel::shell {

// Credentials kept by the desktop's Secret Service (libsecret): one item per service and user,
// in the default collection. An item whose collection stays locked counts as no access.
class SecretServiceStore final : public CredentialStore {
 public:
  std::expected<std::string, CredentialError> read(const CredentialEntry& entry) override;
  std::expected<void, CredentialError> write(const CredentialEntry& entry, std::string_view secret) override;
  std::expected<void, CredentialError> remove(const CredentialEntry& entry) override;
};

}  // namespace morvendel::shell
