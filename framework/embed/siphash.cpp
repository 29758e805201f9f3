#include "framework/embed/siphash.hpp"

#include <bit>

namespace morvendel::embed {
namespace {

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() noexcept {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  void rounds(int count) noexcept {
    for (int i = 0; i < count; ++i) round();
  }

  void absorb(std::uint64_t word, int compression_rounds) noexcept {
    v3 ^= word;
    rounds(compression_rounds);
    v0 ^= word;
  }

  std::uint64_t fold() const noexcept { return v0 ^ v1 ^ v2 ^ v3; }
};

std::uint64_t load_le64(const std::uint8_t* bytes) noexcept {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
  return word;
}

}  // namespace

Hash128 siphash_128(SipRounds rounds, std::uint64_t k0, std::uint64_t k1,
                    std::span<const std::uint8_t> message) noexcept {
  SipState state{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
                 k1 ^ 0x7465646279746573ULL};
  state.v1 ^= 0xee;  // marks the 128-bit output mode

  const std::size_t whole = message.size() & ~std::size_t{7};
  for (std::size_t at = 0; at < whole; at += 8) {
    state.absorb(load_le64(message.data() + at), rounds.compression);
  }
  // The last word carries the leftover bytes and the length's low byte at the top.
  std::uint64_t last = static_cast<std::uint64_t>(message.size() & 0xff) << 56;
  for (std::size_t i = whole; i < message.size(); ++i) {
    last |= static_cast<std::uint64_t>(message[i]) << (8 * (i - whole));
  }
  state.absorb(last, rounds.compression);

  state.v2 ^= 0xee;
  state.rounds(rounds.finalization);
  const std::uint64_t h1 = state.fold();
  state.v1 ^= 0xdd;
  state.rounds(rounds.finalization);
  return {h1, state.fold()};
}

}  // namespace morvendel::embed
