#pragma once
// The tests' own SHA-256 of a script, in the policy's source form, computed apart from the
// generator so that the two can check each other.
#include <sodium.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvendel::embed::testing {

inline std::string independent_sha256_source(const std::vector<std::uint8_t>& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, bytes.data(), bytes.size());
  char base64[64];
  sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return std::string("'sha256-") + base64 + "'";
}

}  // namespace morvendel::embed::testing
