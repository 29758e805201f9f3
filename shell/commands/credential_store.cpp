#include "shell/commands/credential_store.hpp"

namespace morvendel::shell {

CredentialError credential_not_found() {
  return {CredentialFailure::not_found, "No matching entry found in secure storage"};
}

CredentialError credential_no_access(std::string_view description) {
  return {CredentialFailure::no_access, "Couldn't access platform secure storage: " + std::string{description}};
}

CredentialError credential_platform_failure(std::string_view description) {
  return {CredentialFailure::platform_failure, "Platform secure storage failure: " + std::string{description}};
}

CredentialError credential_bad_text() { return {CredentialFailure::bad_text, "Data is not UTF-8 encoded"}; }

}  // namespace morvendel::shell
