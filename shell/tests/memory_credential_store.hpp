#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "shell/commands/credential_store.hpp"
#include "shell/commands/utf8.hpp"

namespace morvendel::shell::testing {

// A credential store in memory that counts what was asked of it and can be told to fail.
class MemoryCredentialStore final : public CredentialStore {
 public:
  using Key = std::pair<std::string, std::string>;

  std::expected<std::string, CredentialError> read(const CredentialEntry& entry) override {
    ++reads;
    if (failure) return std::unexpected{*failure};
    auto found = secrets.find(Key{entry.service, entry.user});
    if (found == secrets.end()) return std::unexpected{credential_not_found()};
    if (!is_utf8(found->second)) return std::unexpected{credential_bad_text()};
    return found->second;
  }

  std::expected<void, CredentialError> write(const CredentialEntry& entry, std::string_view secret) override {
    ++writes;
    if (failure) return std::unexpected{*failure};
    secrets[Key{entry.service, entry.user}] = std::string{secret};
    return {};
  }

  std::expected<void, CredentialError> remove(const CredentialEntry& entry) override {
    ++removes;
    if (failure) return std::unexpected{*failure};
    if (secrets.erase(Key{entry.service, entry.user}) == 0) return std::unexpected{credential_not_found()};
    return {};
  }

  int operations() const { return reads + writes + removes; }

  std::map<Key, std::string> secrets;
  std::optional<CredentialError> failure;
  int reads = 0, writes = 0, removes = 0;
};

}  // namespace morvendel::shell::testing
