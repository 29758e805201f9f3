#include "framework/embed/perfect_hash.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_set>

#include "framework/embed/siphash.hpp"

namespace morvendel::embed {
namespace {

std::uint32_t displaced_slot(const HashParts& parts, DisplacementPair pair,
                             std::uint32_t entry_count) noexcept {
  // Wrapping 32-bit arithmetic is part of the table's format, not an accident.
  const std::uint32_t mixed = parts.f2 + pair.d2 + parts.f1 * pair.d1;
  return mixed % entry_count;
}

// splitmix64: a fixed sequence of well-spread candidate keys, so builds are reproducible.
std::uint64_t next_candidate_key(std::uint64_t& state) noexcept {
  state += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t key_sequence_seed = 0x6d6f7276656e64ULL;
// With distinct keys a candidate fails only on a full 96-bit hash collision or a crowded
// bucket; a few hundred candidates make failure astronomically unlikely while still bounding
// the search.
constexpr int max_candidate_keys = 512;

std::optional<PerfectHash> try_key(std::uint64_t key, std::span<const std::string_view> keys) {
  const auto entry_count = static_cast<std::uint32_t>(keys.size());
  const std::size_t pair_count = pair_count_for(keys.size());

  std::vector<HashParts> parts;
  parts.reserve(keys.size());
  for (std::string_view k : keys) parts.push_back(hash_parts(key, k));

  std::vector<std::vector<std::size_t>> buckets(pair_count);
  for (std::size_t i = 0; i < parts.size(); ++i) buckets[parts[i].g % pair_count].push_back(i);

  // Place the fullest buckets first, while the table is still empty.
  std::vector<std::size_t> bucket_order(pair_count);
  std::iota(bucket_order.begin(), bucket_order.end(), std::size_t{0});
  std::stable_sort(bucket_order.begin(), bucket_order.end(), [&](std::size_t a, std::size_t b) {
    return buckets[a].size() > buckets[b].size();
  });

  constexpr std::size_t empty = std::numeric_limits<std::size_t>::max();
  PerfectHash result{key, std::vector<DisplacementPair>(pair_count, {0, 0}),
                     std::vector<std::size_t>(keys.size(), empty)};
  std::vector<std::uint32_t> slots;
  for (std::size_t bucket : bucket_order) {
    const auto& members = buckets[bucket];
    if (members.empty()) break;
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < entry_count && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < entry_count && !placed; ++d2) {
        slots.clear();
        bool fits = true;
        for (std::size_t member : members) {
          const std::uint32_t slot = displaced_slot(parts[member], {d1, d2}, entry_count);
          if (result.slot_order[slot] != empty ||
              std::find(slots.begin(), slots.end(), slot) != slots.end()) {
            fits = false;
            break;
          }
          slots.push_back(slot);
        }
        if (!fits) continue;
        for (std::size_t i = 0; i < members.size(); ++i) result.slot_order[slots[i]] = members[i];
        result.pairs[bucket] = {d1, d2};
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  return result;
}

}  // namespace

HashParts hash_parts(std::uint64_t key, std::string_view bytes) noexcept {
  const Hash128 hash = siphash_128(sip_1_3, 0, key, bytes);
  return {static_cast<std::uint32_t>(hash.h1 >> 32), static_cast<std::uint32_t>(hash.h1),
          static_cast<std::uint32_t>(hash.h2)};
}

std::optional<std::size_t> slot_for(std::uint64_t key, std::span<const DisplacementPair> pairs,
                                    std::size_t entry_count, std::string_view bytes) noexcept {
  if (entry_count == 0 || pairs.empty()) return std::nullopt;
  const HashParts parts = hash_parts(key, bytes);
  const DisplacementPair pair = pairs[parts.g % static_cast<std::uint32_t>(pairs.size())];
  return displaced_slot(parts, pair, static_cast<std::uint32_t>(entry_count));
}

std::expected<PerfectHash, std::string> build_perfect_hash(std::span<const std::string_view> keys) {
  if (keys.size() > std::numeric_limits<std::uint32_t>::max()) {
    return std::unexpected("too many keys for a 32-bit slot index");
  }
  std::unordered_set<std::string_view> seen;
  for (std::string_view k : keys) {
    if (!seen.insert(k).second) return std::unexpected("duplicate key: " + std::string(k));
  }
  if (keys.empty()) return PerfectHash{};

  std::uint64_t sequence = key_sequence_seed;
  for (int attempt = 0; attempt < max_candidate_keys; ++attempt) {
    if (auto built = try_key(next_candidate_key(sequence), keys)) return std::move(*built);
  }
  return std::unexpected("no hash key places every key; tried " +
                         std::to_string(max_candidate_keys));
}

}  // namespace morvendel::embed
