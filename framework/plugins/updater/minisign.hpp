#pragma once
#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace morvendel::framework::updater {

// minisign's Ed25519 signatures. The key and the signature arrive as base64 of the whole text
// of a minisign public-key file (comment line, key line) and of a .minisig file (comment line,
// signature line, trusted comment line, global signature line).
using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  // "Ed" signs the file itself; "ED" signs the file's BLAKE2b-512 digest.
  enum class Algorithm { legacy, prehashed };
  Algorithm algorithm = Algorithm::prehashed;
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};  // over `signature` followed by the trusted comment
};

std::expected<PublicKey, std::string> decode_public_key(std::string_view base64_of_key_file);
std::expected<Signature, std::string> decode_signature(std::string_view base64_of_signature_file);

// The key id as minisign prints it: 16 upper-case hex digits, most significant first.
std::string key_id_text(const KeyId& key_id);

// Succeeds only when the key ids match, the file's signature verifies and the trusted comment's
// global signature verifies.
std::expected<void, std::string> verify(const PublicKey& key, const Signature& signature,
                                        std::span<const std::uint8_t> data);

// The file's BLAKE2b-512 digest, taken piece by piece as the file arrives, which is what a
// prehashed signature signs.
class FileDigest {
 public:
  using Bytes = std::array<std::uint8_t, 64>;
  FileDigest();
  void update(std::span<const std::uint8_t> piece);
  Bytes finish();

 private:
  alignas(64) std::array<std::uint8_t, 512> state_{};  // room for libsodium's crypto_generichash_state
};

// `verify` for a prehashed signature, given the file's digest instead of the file.
std::expected<void, std::string> verify_digest(const PublicKey& key, const Signature& signature,
                                               const FileDigest::Bytes& digest);

// Decodes both texts, then verifies.
std::expected<void, std::string> verify_minisign(std::string_view base64_public_key,
                                                 std::string_view base64_signature,
                                                 std::span<const std::uint8_t> data);

}  // namespace morvendel::framework::updater
