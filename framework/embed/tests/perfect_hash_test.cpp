#include "framework/embed/perfect_hash.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "framework/embed/siphash.hpp"

namespace morvendel::embed {
namespace {

std::vector<std::string> made_up_paths(std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < count; ++i) {
    paths.push_back("/images/" + std::to_string(i % 7) + "/file-" + std::to_string(i) + ".gif");
  }
  return paths;
}

std::vector<std::string_view> views_of(const std::vector<std::string>& texts) {
  return {texts.begin(), texts.end()};
}

TEST(PerfectHash, EveryKeyLandsInItsOwnSlot) {
  for (std::size_t count : {1u, 2u, 5u, 6u, 18u, 86u, 1000u}) {
    SCOPED_TRACE(count);
    const auto paths = made_up_paths(count);
    const auto keys = views_of(paths);
    const auto built = build_perfect_hash(keys);
    ASSERT_TRUE(built.has_value()) << built.error();
    EXPECT_EQ(built->pairs.size(), (count + 4) / 5);

    std::vector<std::size_t> order = built->slot_order;
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> every(count);
    std::iota(every.begin(), every.end(), std::size_t{0});
    ASSERT_EQ(order, every) << "slot order is not a permutation of the keys";

    for (std::size_t slot = 0; slot < count; ++slot) {
      const std::size_t position = built->slot_order[slot];
      EXPECT_EQ(slot_for(built->key, built->pairs, count, keys[position]), slot);
    }
  }
}

TEST(PerfectHash, SameKeysGiveTheSameKeyPairsAndOrder) {
  const auto paths = made_up_paths(86);
  const auto first = build_perfect_hash(views_of(paths));
  const auto second = build_perfect_hash(views_of(paths));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->key, second->key);
  EXPECT_EQ(first->pairs, second->pairs);
  EXPECT_EQ(first->slot_order, second->slot_order);
}

TEST(PerfectHash, DuplicateKeysAreRefused) {
  const std::vector<std::string_view> keys = {"/a", "/b", "/a"};
  const auto built = build_perfect_hash(keys);
  ASSERT_FALSE(built.has_value());
  EXPECT_EQ(built.error(), "duplicate key: /a");
}

TEST(PerfectHash, AnEmptyMapHasNoSlots) {
  const auto built = build_perfect_hash({});
  ASSERT_TRUE(built.has_value());
  EXPECT_TRUE(built->pairs.empty());
  EXPECT_EQ(slot_for(built->key, built->pairs, 0, "/index.html"), std::nullopt);
}

// The slot is (f2 + d2 + f1 * d1) mod n in 32-bit wrapping arithmetic, with g, f1 and f2 taken
// from the 128-bit SipHash-1-3 with key words (0, key). Checked here with 64-bit arithmetic
// truncated by hand, on displacements large enough that the 32-bit sums wrap.
TEST(PerfectHash, SlotFollowsTheDisplacementFormula) {
  const std::uint64_t key = 0x0123456789abcdefULL;
  const std::vector<DisplacementPair> pairs = {
      {0xfffffff1u, 0xfffffffeu}, {7u, 0x80000000u}, {0x9e3779b9u, 3u}};
  for (std::string_view path : {"/index.html", "/sw.js", "/images/gold.gif", ""}) {
    const Hash128 hash = siphash_128(sip_1_3, 0, key, path);
    const std::uint64_t g = hash.h1 >> 32, f1 = hash.h1 & 0xffffffffu, f2 = hash.h2 & 0xffffffffu;
    const DisplacementPair pair = pairs[g % pairs.size()];
    for (std::size_t count : {86u, 1u, 59u}) {
      const std::uint64_t mixed = (f2 + pair.d2 + f1 * pair.d1) & 0xffffffffu;
      EXPECT_EQ(slot_for(key, pairs, count, path), mixed % count) << path << " of " << count;
    }
  }
}

}  // namespace
}  // namespace morvendel::embed
