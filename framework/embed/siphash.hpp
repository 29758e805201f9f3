#pragma once
// SipHash with a 128-bit result, for any number of compression and finalisation rounds.
#include <cstdint>
#include <span>
#include <string_view>

namespace morvendel::embed {

struct SipRounds {
  int compression;
  int finalization;
};

inline constexpr SipRounds sip_1_3{1, 3};
inline constexpr SipRounds sip_2_4{2, 4};

// The two 64-bit output words; the 16-byte digest is h1 then h2, each little-endian.
struct Hash128 {
  std::uint64_t h1;
  std::uint64_t h2;
  friend bool operator==(const Hash128&, const Hash128&) = default;
};

Hash128 siphash_128(SipRounds rounds, std::uint64_t k0, std::uint64_t k1,
                    std::span<const std::uint8_t> message) noexcept;

inline Hash128 siphash_128(SipRounds rounds, std::uint64_t k0, std::uint64_t k1,
                           std::string_view message) noexcept {
  return siphash_128(rounds, k0, k1,
                     {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
}

}  // namespace morvendel::embed
