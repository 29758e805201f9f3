#include "framework/plugins/updater/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace morvendel::framework::updater {
namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment: ";
constexpr std::string_view trusted_prefix = "trusted comment: ";

std::optional<std::vector<std::uint8_t>> from_base64(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), "\r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// The file's lines without their line ends; a last empty line (a trailing line end) is dropped.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::expected<std::vector<std::string>, std::string> decode_file(std::string_view base64_text,
                                                                  std::string_view what) {
  auto file = from_base64(base64_text);
  if (!file) return std::unexpected{"the " + std::string{what} + " is not base64"};
  return lines_of(std::string_view{reinterpret_cast<const char*>(file->data()), file->size()});
}

}  // namespace

std::expected<PublicKey, std::string> decode_public_key(std::string_view base64_of_key_file) {
  auto lines = decode_file(base64_of_key_file, "public key");
  if (!lines) return std::unexpected{lines.error()};
  if (lines->size() != 2 || !(*lines)[0].starts_with(untrusted_prefix)) {
    return std::unexpected{std::string{"the public key is not a minisign public key file"}};
  }
  auto key_line = from_base64((*lines)[1]);
  if (!key_line || key_line->size() != 2 + 8 + 32 || (*key_line)[0] != 'E' || (*key_line)[1] != 'd') {
    return std::unexpected{std::string{"the public key's key line is malformed"}};
  }
  PublicKey key;
  std::copy_n(key_line->begin() + 2, 8, key.key_id.begin());
  std::copy_n(key_line->begin() + 10, 32, key.key.begin());
  return key;
}

std::expected<Signature, std::string> decode_signature(std::string_view base64_of_signature_file) {
  auto lines = decode_file(base64_of_signature_file, "signature");
  if (!lines) return std::unexpected{lines.error()};
  if (lines->size() != 4 || !(*lines)[0].starts_with(untrusted_prefix) || !(*lines)[2].starts_with(trusted_prefix)) {
    return std::unexpected{std::string{"the signature is not a minisign signature file"}};
  }
  auto signature_line = from_base64((*lines)[1]);
  if (!signature_line || signature_line->size() != 2 + 8 + 64 || (*signature_line)[0] != 'E') {
    return std::unexpected{std::string{"the signature line is malformed"}};
  }
  Signature signature;
  switch ((*signature_line)[1]) {
    case 'd': signature.algorithm = Signature::Algorithm::legacy; break;
    case 'D': signature.algorithm = Signature::Algorithm::prehashed; break;
    default: return std::unexpected{std::string{"the signature's algorithm is not supported"}};
  }
  std::copy_n(signature_line->begin() + 2, 8, signature.key_id.begin());
  std::copy_n(signature_line->begin() + 10, 64, signature.signature.begin());
  signature.trusted_comment = (*lines)[2].substr(trusted_prefix.size());
  auto global = from_base64((*lines)[3]);
  if (!global || global->size() != 64) return std::unexpected{std::string{"the global signature is malformed"}};
  std::copy(global->begin(), global->end(), signature.global_signature.begin());
  return signature;
}

std::string key_id_text(const KeyId& key_id) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (auto byte = key_id.rbegin(); byte != key_id.rend(); ++byte) {
    text += digits[*byte >> 4];
    text += digits[*byte & 0xf];
  }
  return text;
}

namespace {

// The file's signature over `signed_bytes` (the file, or its digest), then the trusted comment's.
std::expected<void, std::string> verify_signed(const PublicKey& key, const Signature& signature,
                                               std::span<const std::uint8_t> signed_bytes) {
  if (sodium_init() < 0) return std::unexpected{std::string{"the signature check could not start"}};
  if (key.key_id != signature.key_id) {
    return std::unexpected{"the package was signed with key " + key_id_text(signature.key_id) + ", not with key " +
                           key_id_text(key.key_id)};
  }
  if (crypto_sign_verify_detached(signature.signature.data(), signed_bytes.data(), signed_bytes.size(),
                                  key.key.data()) != 0) {
    return std::unexpected{std::string{"the package's signature does not verify"}};
  }
  std::vector<std::uint8_t> global_message(signature.signature.begin(), signature.signature.end());
  global_message.insert(global_message.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global_message.data(), global_message.size(),
                                  key.key.data()) != 0) {
    return std::unexpected{std::string{"the signature's trusted comment does not verify"}};
  }
  return {};
}

}  // namespace

std::expected<void, std::string> verify(const PublicKey& key, const Signature& signature,
                                        std::span<const std::uint8_t> data) {
  if (signature.algorithm == Signature::Algorithm::legacy) return verify_signed(key, signature, data);
  FileDigest digest;
  digest.update(data);
  return verify_digest(key, signature, digest.finish());
}

static_assert(sizeof(crypto_generichash_state) <= 512 && alignof(crypto_generichash_state) <= 64);
static_assert(crypto_generichash_BYTES_MAX == 64);

FileDigest::FileDigest() {
  // Hashing works without it: sodium_init only picks the fastest code for this machine.
  [[maybe_unused]] int ready = sodium_init();
  crypto_generichash_init(reinterpret_cast<crypto_generichash_state*>(state_.data()), nullptr, 0, 64);
}

void FileDigest::update(std::span<const std::uint8_t> piece) {
  crypto_generichash_update(reinterpret_cast<crypto_generichash_state*>(state_.data()), piece.data(), piece.size());
}

FileDigest::Bytes FileDigest::finish() {
  Bytes digest{};
  crypto_generichash_final(reinterpret_cast<crypto_generichash_state*>(state_.data()), digest.data(), digest.size());
  return digest;
}

std::expected<void, std::string> verify_digest(const PublicKey& key, const Signature& signature,
                                               const FileDigest::Bytes& digest) {
  if (signature.algorithm != Signature::Algorithm::prehashed) {
    return std::unexpected{std::string{"the signature signs the whole file, not its digest"}};
  }
  return verify_signed(key, signature, digest);
}

std::expected<void, std::string> verify_minisign(std::string_view base64_public_key,
                                                 std::string_view base64_signature,
                                                 std::span<const std::uint8_t> data) {
  auto key = decode_public_key(base64_public_key);
  if (!key) return std::unexpected{key.error()};
  auto signature = decode_signature(base64_signature);
  if (!signature) return std::unexpected{signature.error()};
  return verify(*key, *signature, data);
}

}  // namespace morvendel::framework::updater
