#pragma once
#include <expected>
#include <string>
#include <string_view>

namespace morvendel::shell {

// One credential: the application's identifier as the service, and a user name.
struct CredentialEntry {
  std::string service;
  std::string user;
};

// How an operation of the credential store failed. Only `not_found` is told apart by the
// commands; every other kind reaches the page as its text.
enum class CredentialFailure { not_found, no_access, platform_failure, bad_text };

struct CredentialError {
  CredentialFailure kind;
  std::string text;
};

CredentialError credential_not_found();
CredentialError credential_no_access(std::string_view description);
CredentialError credential_platform_failure(std::string_view description);
CredentialError credential_bad_text();

// The operating system's store of secrets, one secret text per entry.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  virtual std::expected<std::string, CredentialError> read(const CredentialEntry& entry) = 0;
  // Replaces the entry's secret when there is one.
  virtual std::expected<void, CredentialError> write(const CredentialEntry& entry, std::string_view secret) = 0;
  virtual std::expected<void, CredentialError> remove(const CredentialEntry& entry) = 0;
};

}  // namespace morvendel::shell
