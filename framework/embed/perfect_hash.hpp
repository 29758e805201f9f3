#pragma once
// A perfect-hash map over byte strings: one SipHash-1-3-128, one displacement pair, one
// division pick the only slot that can hold a key; the caller then compares the stored key.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvendel::embed {

struct DisplacementPair {
  std::uint32_t d1;
  std::uint32_t d2;
  friend bool operator==(const DisplacementPair&, const DisplacementPair&) = default;
};

struct HashParts {
  std::uint32_t g;   // picks the displacement pair
  std::uint32_t f1;  // multiplied by d1
  std::uint32_t f2;  // offset, added to d2
};

HashParts hash_parts(std::uint64_t key, std::string_view bytes) noexcept;

// The one slot that may hold `bytes`, or nothing for an empty map.
std::optional<std::size_t> slot_for(std::uint64_t key, std::span<const DisplacementPair> pairs,
                                    std::size_t entry_count, std::string_view bytes) noexcept;

// One pair for every five entries, rounded up.
constexpr std::size_t pair_count_for(std::size_t entry_count) noexcept {
  return (entry_count + 4) / 5;
}

struct PerfectHash {
  std::uint64_t key = 0;
  std::vector<DisplacementPair> pairs;
  // slot_order[slot] is the position, in the builder's input, of the key stored at that slot.
  std::vector<std::size_t> slot_order;
};

// Deterministic: the same keys in the same order always give the same key, pairs and order.
std::expected<PerfectHash, std::string> build_perfect_hash(std::span<const std::string_view> keys);

}  // namespace morvendel::embed
