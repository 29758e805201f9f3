#include "framework/plugins/default_ignorable.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace morvendel::framework::plugins {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Default_Ignorable_Code_Point of the Unicode Character Database (DerivedCoreProperties.txt), in
// order; the same from Unicode 15.0 to 17.0. It holds code points not yet assigned (the rest of
// U+2060..U+206F, U+FFF0..U+FFF8, U+E0000..U+E0FFF), which Unicode keeps for characters of the
// same kind.
constexpr std::array<Range, 17> default_ignorable_ranges{{
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul choseong and jungseong fillers
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian free variation selectors and vowel separator
    {0x200B, 0x200F},    // zero width space, joiners, direction marks
    {0x202A, 0x202E},    // direction embeddings and overrides
    {0x2060, 0x206F},    // word joiner, invisible operators, isolates, deprecated format characters
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // zero width no-break space
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF0, 0xFFF8},    // unassigned specials
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0000, 0xE0FFF},  // tags and variation selectors supplement
}};

static_assert(std::ranges::is_sorted(default_ignorable_ranges, {}, &Range::first));

}  // namespace

bool is_default_ignorable(char32_t code_point) {
  auto after = std::ranges::upper_bound(default_ignorable_ranges, code_point, {}, &Range::first);
  return after != default_ignorable_ranges.begin() && code_point <= std::prev(after)->last;
}

}  // namespace morvendel::framework::plugins
