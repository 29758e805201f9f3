#include "framework/embed/siphash.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstring>
#include <vector>

namespace morvendel::embed {
namespace {

std::array<std::uint8_t, 16> digest_bytes(Hash128 hash) {
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(hash.h1 >> (8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(hash.h2 >> (8 * i));
  }
  return bytes;
}

std::uint64_t key_word(const std::uint8_t* key) {
  std::uint64_t word;
  std::memcpy(&word, key, 8);  // little-endian host, as libsodium reads its key
  return word;
}

std::vector<std::uint8_t> counting_message(std::size_t length, std::uint8_t start = 0) {
  std::vector<std::uint8_t> message(length);
  for (std::size_t i = 0; i < length; ++i) message[i] = static_cast<std::uint8_t>(start + i);
  return message;
}

// A second, deliberately plain SipHash-c-d-128: the message is first padded into whole words
// (zeros, then the length's low byte as the last byte), then every word is absorbed alike.
std::array<std::uint8_t, 16> reference_siphash_128(int c, int d, const std::uint8_t key[16],
                                                   const std::vector<std::uint8_t>& message) {
  std::vector<std::uint8_t> padded = message;
  padded.resize((message.size() / 8 + 1) * 8, 0);
  padded.back() = static_cast<std::uint8_t>(message.size());
  auto rotl = [](std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
  std::uint64_t k0 = 0, k1 = 0;
  for (int i = 7; i >= 0; --i) {
    k0 = (k0 << 8) | key[i];
    k1 = (k1 << 8) | key[8 + i];
  }
  std::uint64_t v[4] = {k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL ^ 0xee,
                        k0 ^ 0x6c7967656e657261ULL, k1 ^ 0x7465646279746573ULL};
  auto sipround = [&] {
    v[0] += v[1];
    v[1] = rotl(v[1], 13);
    v[1] ^= v[0];
    v[0] = rotl(v[0], 32);
    v[2] += v[3];
    v[3] = rotl(v[3], 16);
    v[3] ^= v[2];
    v[0] += v[3];
    v[3] = rotl(v[3], 21);
    v[3] ^= v[0];
    v[2] += v[1];
    v[1] = rotl(v[1], 17);
    v[1] ^= v[2];
    v[2] = rotl(v[2], 32);
  };
  for (std::size_t at = 0; at < padded.size(); at += 8) {
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i) m = (m << 8) | padded[at + i];
    v[3] ^= m;
    for (int r = 0; r < c; ++r) sipround();
    v[0] ^= m;
  }
  std::array<std::uint8_t, 16> out{};
  v[2] ^= 0xee;
  for (int r = 0; r < d; ++r) sipround();
  std::uint64_t b = v[0] ^ v[1] ^ v[2] ^ v[3];
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(b >> (8 * i));
  v[1] ^= 0xdd;
  for (int r = 0; r < d; ++r) sipround();
  b = v[0] ^ v[1] ^ v[2] ^ v[3];
  for (int i = 0; i < 8; ++i) out[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
  return out;
}

constexpr std::uint8_t counting_key[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::uint8_t other_key[16] = {0xff, 0xee, 0x01, 0x80, 0x7f, 0x00, 0x13, 0x37,
                                        0xde, 0xad, 0xbe, 0xef, 0x00, 0x00, 0x00, 0x01};

TEST(SipHash, TwoFourMatchesLibsodiumForEveryLengthUpTo64) {
  ASSERT_GE(sodium_init(), 0);
  for (const std::uint8_t* key : {counting_key, other_key}) {
    for (std::size_t length = 0; length <= 64; ++length) {
      const auto message = counting_message(length, key[0]);
      std::array<std::uint8_t, crypto_shorthash_siphashx24_BYTES> expected{};
      crypto_shorthash_siphashx24(expected.data(), message.data(), message.size(), key);
      const Hash128 actual = siphash_128(sip_2_4, key_word(key), key_word(key + 8), message);
      EXPECT_EQ(digest_bytes(actual), expected) << "length " << length;
    }
  }
}

TEST(SipHash, OneThreeMatchesThePublishedVector) {
  // SipHash-1-3-128, key 00..0f, empty message.
  const std::array<std::uint8_t, 16> expected = {231, 126, 188, 178, 39,  136, 165, 190,
                                                 253, 98,  219, 106, 221, 48,  48,  1};
  EXPECT_EQ(digest_bytes(siphash_128(sip_1_3, key_word(counting_key), key_word(counting_key + 8),
                                     std::span<const std::uint8_t>{})),
            expected);
}

TEST(SipHash, OneThreeMatchesAPlainReferenceForEveryLengthUpTo64) {
  for (const std::uint8_t* key : {counting_key, other_key}) {
    for (std::size_t length = 0; length <= 64; ++length) {
      const auto message = counting_message(length, 0x41);
      EXPECT_EQ(digest_bytes(siphash_128(sip_1_3, key_word(key), key_word(key + 8), message)),
                reference_siphash_128(1, 3, key, message))
          << "length " << length;
    }
  }
}

}  // namespace
}  // namespace morvendel::embed
